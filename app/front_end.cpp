#include "app/front_end.h"

#include "protocol/xboard_gui.h"

std::unique_ptr<Protocol> createFrontEnd(StartMode mode) {
  if (mode == StartMode::XBOARD) return std::make_unique<XBoardGUI>();
  return nullptr;
}
