/*
 * orvane.ini is written first, and extraIniLines are appended as given, so each needs its own
 * newline.
 */
#include "support/engine_directory.h"

#include "support/generated_network.h"

EngineDirectory::EngineDirectory(const std::string& extraIniLines, const std::vector<WorkingFile>& files) {
  write("orvane.ini", "nnue_path=" + generatedNetworkPath() + "\n" + extraIniLines);
  for (const WorkingFile& file : files) write(file.name, file.content);
}
