/*
 * Turns the data generator's command line into DatagenOptions. Each argument is matched in turn
 * against flags that end parsing (--help, --summary), one flag without a value, and two tables of
 * options taking a text or a count, whose values are written through pointers into the options.
 * After the loop, checkGenerate validates the node limits and fills in the default hard limit.
 * Errors come back as text, and parsing stops at the first one.
 */
#include "datagen/datagen_options.h"

#include <charconv>

const char* const DATAGEN_USAGE =
    "usage: orvane-datagen --output FILE [options]\n"
    "       orvane-datagen --summary FILE...\n"
    "Plays the engine against itself and appends the games to FILE; a file that\n"
    "exists is resumed. Stops at the targets or on Ctrl-C, keeping every game\n"
    "written.\n"
    "  --network FILE     network weights (default nets/orvane-default.nnue)\n"
    "  --seed N           stream of games (default 1)\n"
    "  --games N          stop when FILE holds N games\n"
    "  --positions N      stop when FILE holds N scored positions\n"
    "  --soft-nodes N     no new iteration after N nodes (default 5000)\n"
    "  --hard-nodes N     a search ends at N nodes (default 2 x soft)\n"
    "  --no-adjudication  games end by the rules only\n"
    "  --summary FILE...  print games, positions, filter shares and results\n";

namespace {

// Succeeds only when the whole text is one unsigned decimal number: "12x" stops early, "-1" is
// rejected, and a number beyond uint64_t fails with an out-of-range error.
bool readCount(const std::string& text, uint64_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

// Options that take a text: where each one's value goes.
std::string* textOption(const std::string& name, DatagenOptions& options) {
  if (name == "--network") return &options.networkPath;
  if (name == "--output") return &options.generation.outputPath;
  return nullptr;
}

// Options that take a count: where each one's value goes.
uint64_t* countOption(const std::string& name, DatagenOptions& options, bool& hardGiven) {
  GenerationSettings& g = options.generation;
  if (name == "--seed") return &g.seed;
  if (name == "--games") return &g.gameTarget;
  if (name == "--positions") return &g.positionTarget;
  if (name == "--soft-nodes") return &g.selfPlay.softNodes;
  // Recording that --hard-nodes was given keeps checkGenerate from replacing the value with the
  // default.
  if (name == "--hard-nodes") {
    hardGiven = true;
    return &g.selfPlay.hardNodes;
  }
  return nullptr;
}

std::string checkGenerate(DatagenOptions& options, bool hardGiven) {
  SelfPlaySettings& limits = options.generation.selfPlay;
  if (options.generation.outputPath.empty()) return "--output is missing";
  if (limits.softNodes == 0) return "--soft-nodes must be at least 1";
  // The default is derived only after every argument is read, so the options may come in any
  // order; it is then checked against the soft limit like a given value.
  if (!hardGiven) limits.hardNodes = limits.softNodes * DEFAULT_HARD_NODES_FACTOR;
  if (limits.hardNodes < limits.softNodes) return "--hard-nodes must not be below --soft-nodes";
  return "";
}

}  // namespace

std::string parseDatagenOptions(const std::vector<std::string>& arguments, DatagenOptions& options) {
  bool hardGiven = false;
  for (size_t i = 0; i < arguments.size(); i++) {
    const std::string& name = arguments[i];
    // --help returns before checkGenerate, so it needs no --output.
    if (name == "--help") {
      options.mode = DatagenMode::HELP;
      return "";
    }
    if (name == "--summary") {
      options.mode = DatagenMode::SUMMARY;
      // Every argument after --summary is taken as a file name, even one that looks like an
      // option, and the generation checks are skipped.
      options.summaryFiles.assign(arguments.begin() + long(i) + 1, arguments.end());
      return options.summaryFiles.empty() ? "--summary needs at least one file" : "";
    }
    if (name == "--no-adjudication") {
      options.generation.selfPlay.adjudicate = false;
      continue;
    }
    std::string* text = textOption(name, options);
    // Both lookups run for every name, and no name is in both tables; countOption changes
    // hardGiven only for --hard-nodes.
    uint64_t* count = countOption(name, options, hardGiven);
    if (!text && !count) return "unknown option " + name;
    // The value is the next argument whatever it looks like, so "--output --seed" names an output
    // file "--seed".
    if (i + 1 == arguments.size()) return name + " needs a value";
    const std::string& value = arguments[++i];
    if (text) *text = value;
    // The error quotes both the option and the text it was given.
    if (count && !readCount(value, *count)) return name + " needs a whole number, not \"" + value + "\"";
  }
  return checkGenerate(options, hardGiven);
}
