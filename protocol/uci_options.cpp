#include <algorithm>
#include <mutex>
#include <string>

#include "config/param_ref.h"
#include "config/param_registry.h"
#include "protocol/keyword_value.h"
#include "protocol/uci_gui.h"
#include "search/engine.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"

namespace {

// The options every engine of this kind offers, before the parameters.
constexpr const char* FIXED_OPTIONS[] = {
    "option name MultiPV type spin min 1 max 20 default 1",
    "option name NalimovPath type string default c:\\",
    "option name UseNalimov type check default true",
    "option name ClearHash type button",
};

// The cache size the tablebases get when a path is set before any cache exists.
constexpr int INITIAL_TABLEBASE_CACHE_MB = 1;

std::string optionLine(const ParamRef& param) {
  std::string line = std::string("option name ") + param.name;
  if (!param.isInteger()) return line + " type check default " + param.toText();
  const IntParam& integer = static_cast<const IntParam&>(param);
  // Two spaces after "max", as GUIs have always been shown.
  return line + " type spin default " + param.toText() + " min " + std::to_string(integer.min) + " max  " +
         std::to_string(integer.max);
}

}  // namespace

void UciGUI::handleUci() {
  writeLine("id name Orvane 2.0.0");
  writeLine("id author Orvane developers");
  for (const char* option : FIXED_OPTIONS) writeLine(option);
  for (const ParamRef* param : registeredParams())
    if (param->uciOption) writeLine(optionLine(*param));
  writeLine("uciok");
}

void UciGUI::handleSetOption(const std::string& rest) {
  std::string name = keywordValue(rest, "name");
  if (name == "Logfile") return;  // no log is kept
  if (name == "MultiPV") {
    // The root search selects lines by this count, so it is at least 1.
    multiPV = std::max(saturatedToInt32(numberValue(rest, "value")), 1);
    return;
  }
  if (setTableOption(name, rest)) return;
  if (ParamRef* param = findParam(name.c_str())) param->set(keywordValue(rest, "value").c_str());
}

bool UciGUI::setTableOption(const std::string& name, const std::string& rest) {
  bool clearHash = name == "ClearHash" || (name == "Clear" && rest == "name Clear Hash");
  bool known = name == "Hash" || clearHash || name == "NalimovPath" || name == "NalimovCache" || name == "UseNalimov";
  if (!known) return false;
  // The search reads the tables without locks: it ends before they change.
  stopSearch();
  std::lock_guard lock(engine->searchLock);
  if (name == "Hash") {
    transpositionTable.resizeForHash(std::min(saturatedToInt32(numberValue(rest, "value")), limits.maxTableMegabytes));
  } else if (clearHash) {
    transpositionTable.clear();
  } else if (name == "NalimovPath") {
    if (!limits.fileCommands) return true;
    int pieces = initTablebases(keywordValue(rest, "value").c_str());
    if (pieces > 0 && !tablebaseCacheExists()) setTablebaseCache(INITIAL_TABLEBASE_CACHE_MB);
    if (pieces != 0) engine->useTablebases = true;
  } else if (name == "NalimovCache") {
    setTablebaseCache(std::min(saturatedToInt32(numberValue(rest, "value")), limits.maxTableMegabytes));
  } else {
    engine->useTablebases = keywordValue(rest, "value") == "true";
  }
  return true;
}
