/*
 * Polls threadState with yield so the change is seen promptly; the steady clock keeps wall-clock
 * changes out of the deadline.
 */
#include "support/engine_waits.h"

#include <chrono>
#include <thread>

bool waitUntilThreadSearches(const Engine& engine) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (engine.threadState != THREAD_SEARCHING) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}
