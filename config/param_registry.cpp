/*
 * Holds parameter pointers in a fixed array in registration order; findParam scans it linearly, so
 * among duplicate names the earlier one wins.
 */
#include "config/param_registry.h"

#include <cstring>

namespace {

// Slots 0..registryCount-1 are in use.
ParamRef* registry[REGISTRY_SLOTS];
int registryCount = 0;

}  // namespace

void clearRegistry() { registryCount = 0; }

void appendParam(ParamRef* param) { registry[registryCount++] = param; }

std::span<ParamRef* const> registeredParams() { return {registry, static_cast<size_t>(registryCount)}; }

ParamRef* findParam(const char* name) {
  for (ParamRef* param : registeredParams())
    if (std::strcmp(param->name, name) == 0) return param;
  return nullptr;
}
