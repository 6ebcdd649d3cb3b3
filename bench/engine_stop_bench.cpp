#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "board/board.h"
#include "eval/network_file.h"
#include "search/engine.h"
#include "support/recording_protocol.h"

namespace {

constexpr int STOP_ROUNDS = 1000;
constexpr auto SEARCH_TIME_BEFORE_STOP = std::chrono::milliseconds(5);

// How long Engine::stop takes, from the call until the search thread has sent
// its move and is idle again, over many infinite searches of the start
// position. Reports the median and the maximum in microseconds.
void stopLatency(benchmark::State& state) {
  initBoardTables();
  if (readNetworkFile(ORVANE_SOURCE_DIR "/nets/orvane-default.nnue", nnueNetwork) != "") {
    state.SkipWithError("the shipped network did not load");
    return;
  }
  RecordingProtocol protocol;
  auto engine = std::make_unique<Engine>(&protocol);
  engine->timeController = &protocol.unlimitedController;
  protocol.unlimitedController.engine = engine.get();
  std::vector<double> micros;
  for (auto _ : state) {
    for (int round = 0; round < STOP_ROUNDS; round++) {
      engine->rootBoard->setFen(START_FEN);
      engine->history->clear();
      engine->start();
      std::this_thread::sleep_for(SEARCH_TIME_BEFORE_STOP);
      auto begin = std::chrono::steady_clock::now();
      engine->stop();
      auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
      protocol.clear();
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
}

BENCHMARK(stopLatency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
