/*
 * Parses and prints parameter values through the variables each object points at.
 */
#include "config/param_ref.h"

#include <cstdlib>
#include <cstring>

void IntParam::set(const char* text) { *value = static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

std::string IntParam::toText() const { return std::to_string(*value); }

void BoolParam::set(const char* text) { *value = std::strcmp(text, "true") == 0; }

std::string BoolParam::toText() const { return *value ? "true" : "false"; }
