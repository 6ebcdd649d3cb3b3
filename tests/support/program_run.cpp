/*
 * Runs a program in one go. All input is written before finish is called, and output and errors
 * are collected only after finish has returned the exit status.
 */
#include "support/program_run.h"

#include "support/child_process.h"

ProgramResult runProgramIn(const std::string& directory, const std::string& program,
                           const std::vector<std::string>& arguments, const std::string& input) {
  ChildProcess child(directory, program, arguments);
  child.write(input);
  ProgramResult result;
  result.exitStatus = child.finish();
  result.out = child.output();
  result.err = child.errors();
  return result;
}
