#pragma once

#include <string>

#include "protocol/protocol.h"

// A front end that owns an engine and discards every report: self-play
// searches on the calling thread and reads only the result in ply 0's line.
class SilentProtocol : public Protocol {
 public:
  SilentProtocol() { createEngine(); }

  bool handleCommand(const std::string&) override { return false; }
  void sendBestMove(Move, Move) override {}
  void sendPV(int32_t, int32_t, int32_t, uint64_t, int32_t, int32_t, int32_t, const PrincipalVariation&) override {}
  void sendCurrentMove(Move, int32_t, int32_t, int32_t, uint64_t, int32_t) override {}
  void sendInfo(const std::string&) override {}
  bool announceResult(int32_t) override { return false; }
  bool ponderEnabled() override { return false; }
  int32_t movesToGo() override { return 0; }
  void setPost(bool) override {}
  int32_t increment() override { return 0; }
};
