/*
 * Picks the protocol front end: UCI for the UCI mode, and XBoard for both other modes.
 */
#include "app/front_end.h"

#include "protocol/uci_gui.h"
#include "protocol/xboard_gui.h"

std::unique_ptr<Protocol> createFrontEnd(StartMode mode) {
  if (mode == StartMode::UCI) return std::make_unique<UciGUI>();
  return std::make_unique<XBoardGUI>();
}
