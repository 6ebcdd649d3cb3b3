#pragma once

#include <span>

#include "config/param_ref.h"

// The registry of parameters in registration order, which is also the order
// in which the UCI front end lists them. It holds pointers to objects of
// static storage duration, so nothing is ever freed.
constexpr int REGISTRY_SLOTS = 200;

void clearRegistry();
// Appends a parameter; the caller keeps the count below REGISTRY_SLOTS.
void appendParam(ParamRef* param);
std::span<ParamRef* const> registeredParams();
// The first registered parameter whose name equals `name` exactly, or null.
ParamRef* findParam(const char* name);
