/*
 * The function-local static writes the file on the first call only and lives until the process
 * exits, so every caller gets the same path.
 */
#include "support/generated_network.h"

#include "netgen/default_network.h"
#include "netgen/network_image.h"
#include "support/temp_files.h"

const std::string& generatedNetworkPath() {
  static const TempFile file(buildNetworkFile(defaultNetworkWeights()));
  return file.path();
}
