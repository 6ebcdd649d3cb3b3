#pragma once

#include <gtest/gtest.h>

#include <string>

// Compares an output with an expected text in which '@' stands for a number
// (digits, '.' and '-', after any padding spaces) and '~' for the rest of
// the line, for outputs that hold times, node counts or search results that
// vary from run to run. Every other character must match exactly.
testing::AssertionResult matchesMasked(const std::string& expected, const std::string& actual);
