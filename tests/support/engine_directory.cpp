#include "support/engine_directory.h"

#include "support/global_network_scope.h"

EngineDirectory::EngineDirectory(const std::string& extraIniLines, const std::vector<WorkingFile>& files) {
  write("orvane.ini", std::string("nnue_path=") + SHIPPED_NETWORK_PATH + "\n" + extraIniLines);
  for (const WorkingFile& file : files) write(file.name, file.content);
}
