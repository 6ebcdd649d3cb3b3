#pragma once

#include <cstdint>
#include <string>

// A named tunable parameter that can be set from text: the ini file and the
// UCI "setoption" command reach the engine's settings only through these
// objects. Each object points at a plain global variable that the engine
// reads directly; the object itself holds no value.
class ParamRef {
 public:
  constexpr ParamRef(const char* name, bool uciOption) : name(name), uciOption(uciOption) {}
  virtual ~ParamRef() = default;

  // Stores a value parsed from text; malformed text is not an error.
  virtual void set(const char* text) = 0;
  virtual std::string toText() const = 0;
  virtual bool isInteger() const = 0;

  const char* name;  // the key, compared exactly and case-sensitively
  bool uciOption;    // listed by the UCI front end as an engine option
};

// An int32 parameter. `min` and `max` are the range shown to a GUI; values
// set from text are not clipped to it.
class IntParam : public ParamRef {
 public:
  constexpr IntParam(const char* name, int32_t* value, int32_t min, int32_t max, bool uciOption)
      : ParamRef(name, uciOption), value(value), min(min), max(max) {}

  // Base-10 strtol: leading white space skipped, parsing stops at the first
  // non-digit, no digits give 0; the long result is truncated to int32.
  void set(const char* text) override;
  std::string toText() const override;
  bool isInteger() const override { return true; }

  int32_t* value;
  int32_t min;
  int32_t max;
};

// A bool parameter: true exactly for the text "true", false for any other.
class BoolParam : public ParamRef {
 public:
  constexpr BoolParam(const char* name, bool* value, bool uciOption) : ParamRef(name, uciOption), value(value) {}

  void set(const char* text) override;
  std::string toText() const override;
  bool isInteger() const override { return false; }

  bool* value;
};
