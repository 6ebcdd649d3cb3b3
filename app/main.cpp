#include <cstdio>

#include "app/startup.h"

int main(int argc, char** argv) {
  // Protocol lines must reach the GUI at once, whatever prints first.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  return runProgram(argc, argv);
}
