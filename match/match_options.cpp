/*
 * Turns the command-line words into a MatchOptions and then checks them as a whole.
 * parseMatchOptions walks the words with one Words cursor. Each "--engine" collects the following
 * words that do not start with "--" as KEY=VALUE settings for the next engine slot, and every
 * other option goes to readLimitAndOptions, which takes its own values from the same cursor and
 * counts the limit options. Only after every word is read does checkOptions reject bad
 * combinations. The first failure stops parsing with its message in error, and options may be
 * partly filled by then.
 */
#include "match/match_options.h"

#include <cstdlib>

namespace {

// A key starting with one of these prefixes carries the option name after the prefix:
// "option.Hash=64" sets option Hash to 64.
constexpr const char* OPTION_PREFIX = "option.";
constexpr const char* CYCLE_PREFIX = "cycle.";
constexpr int64_t MS_PER_SECOND = 1000;
// Both engines must take part in a win adjudication.
constexpr int MIN_WIN_ADJUDICATION_PLIES = 2;

const char* USAGE =
    "Usage: orvane-match --engine KEY=VALUE... --engine KEY=VALUE... LIMIT [OPTIONS]\n"
    "\n"
    "Engine keys (one --engine group per engine, exactly two):\n"
    "  cmd=PROGRAM        the engine program (a path, or a name looked up on PATH)\n"
    "  arg=WORD           one command-line argument (repeatable)\n"
    "  proto=uci|xboard   the protocol (default uci)\n"
    "  name=NAME          the name in the PGN (default: the name the engine reports)\n"
    "  dir=FOLDER         the working folder (default: the current one)\n"
    "  stderr=FILE        append the engine's standard error to FILE (default: discarded)\n"
    "  option.NAME=VALUE  UCI setoption / XBoard option (repeatable)\n"
    "  cycle.NAME=V1,V2.. the option sent before every game, taking the values in turn\n"
    "  ponder=on|off      pondering: UCI go ponder/ponderhit/stop, XBoard hard (default off)\n"
    "  isready=on|off     UCI: send isready during every search (default off)\n"
    "\n"
    "Limit (exactly one):\n"
    "  --depth N          fixed search depth\n"
    "  --movetime MS      fixed time per move (whole seconds for XBoard engines)\n"
    "  --tc BASE[+INC]    clock in seconds, e.g. 10+0.1\n"
    "\n"
    "Options:\n"
    "  --openings FILE    FEN/EPD or move lines (default: the repository's default openings)\n"
    "  --games N          games to play (default: each opening twice); openings repeat if needed\n"
    "  --concurrency N    games played at once (default 2)\n"
    "  --pgn FILE         append every game to FILE (default match.pgn)\n"
    "  --event TEXT       the PGN Event tag (default orvane-match)\n"
    "  --sprt ELO0 ELO1 ALPHA BETA   stop when the pentanomial SPRT crosses a bound\n"
    "  --adjudicate-win CP PLIES     win when both engines' scores are beyond CP for PLIES plies\n"
    "  --adjudicate-draw CP PLIES FROM_PLY   draw when scores stay within CP for PLIES plies from FROM_PLY\n"
    "  --time-margin MS   latency allowance before a time forfeit (default 50)\n"
    "  --stall-timeout MS how long a depth-limited move may take (default 60000)\n";

// Reads base 10 and needs the whole word to be used. It fails for empty text, for any trailing
// character ("12x", "1.5") or for a value below minimum; value is written even when it fails.
bool readInt(const std::string& text, long long minimum, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= minimum;
}

// Accepts any whole-word double such as "1e3" or "-0.5"; empty text or trailing characters fail.
bool readDouble(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

// Reads "on" or "off".
bool readSwitch(const std::string& value, bool& on) {
  // Anything other than these two exact words, such as "On" or "1", sets on to false and fails.
  on = value == "on";
  return on || value == "off";
}

// The comma-separated values of a cycled option; none may be empty.
bool readCycle(const std::string& text, std::vector<std::string>& values) {
  // Each piece runs to the next comma or to the end: "1,2,4" gives 1, 2 and 4. "1,,2", "1," and an
  // empty text fail at the first empty piece.
  values.clear();
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    values.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (values.back().empty()) return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// True only when key starts with prefix and has at least one character after it, so a bare
// "option." falls through to an unknown setting.
bool hasPrefix(const std::string& key, const char* prefix) {
  return key.rfind(prefix, 0) == 0 && key.size() > std::string(prefix).size();
}

// Splits at the first '=', so the value may hold more '=' ("arg=--x=1" gives the argument "--x=1")
// and may be empty. A repeated cmd, name, dir, stderr, proto, ponder or isready overwrites the
// earlier one; arg, option. and cycle. keys append in order.
bool readEngineKey(const std::string& word, EngineSettings& settings, std::string& error) {
  size_t equals = word.find('=');
  if (equals == std::string::npos) {
    error = "engine setting without '=': " + word;
    return false;
  }
  std::string key = word.substr(0, equals), value = word.substr(equals + 1);
  if (key == "cmd") {
    settings.program = value;
  } else if (key == "arg") {
    settings.arguments.push_back(value);
  } else if (key == "name") {
    settings.name = value;
  } else if (key == "dir") {
    settings.directory = value;
  } else if (key == "stderr") {
    settings.stderrPath = value;
  } else if (key == "proto" && (value == "uci" || value == "xboard")) {
    settings.protocol = value == "uci" ? EngineProtocol::UCI : EngineProtocol::XBOARD;
  } else if (key == "ponder" || key == "isready") {
    // The ternary picks which flag readSwitch writes.
    if (!readSwitch(value, key == "ponder" ? settings.ponder : settings.readyDuringSearch)) {
      error = key + " needs on or off: " + word;
      return false;
    }
  } else if (hasPrefix(key, OPTION_PREFIX)) {
    settings.options.emplace_back(key.substr(std::string(OPTION_PREFIX).size()), value);
  } else if (hasPrefix(key, CYCLE_PREFIX)) {
    std::vector<std::string> values;
    if (!readCycle(value, values)) {
      error = "a cycled option needs values separated by commas: " + word;
      return false;
    }
    settings.cycledOptions.emplace_back(key.substr(std::string(CYCLE_PREFIX).size()), values);
  } else {
    error = "unknown engine setting: " + word;
    return false;
  }
  return true;
}

// The reader of the option words: each call takes the next word or fails.
class Words {
 public:
  // Holds a reference, so the vector must outlive the Words; at_ only moves forward.
  explicit Words(const std::vector<std::string>& words) : words_(words) {}
  bool more() const { return at_ < words_.size(); }
  // Marks the end of an --engine group: the next word starting with "--". A negative number such
  // as "-5" has one dash and stays a value.
  bool isOption() const { return more() && words_[at_].rfind("--", 0) == 0; }
  bool next(std::string& word) {
    if (!more()) return false;
    word = words_[at_++];
    return true;
  }

 private:
  const std::vector<std::string>& words_;
  size_t at_ = 0;
};

// The values of an option that takes `count` numbers.
bool readNumbers(Words& words, const std::string& option, size_t count, std::vector<double>& values,
                 std::string& error) {
  // Takes exactly count words, each parsed as a double. It fails if the words run out or one is
  // not a number, e.g. "--sprt 0 5 0.05" at the end of the line.
  values.clear();
  std::string word;
  double value;
  while (values.size() < count) {
    if (!words.next(word) || !readDouble(word, value)) {
      error = option + " needs " + std::to_string(count) + " number(s)";
      return false;
    }
    values.push_back(value);
  }
  return true;
}

// option has already been taken from words; this reads its values. limits goes up for each limit
// option, repeats included, so "--depth 5 --depth 6" leaves 2 and checkOptions rejects it.
bool readLimitAndOptions(Words& words, const std::string& option, MatchOptions& options, int& limits,
                         std::string& error) {
  std::string value;
  long long number;
  std::vector<double> numbers;
  TimeControl& control = options.rules.control;
  // Reads the next word as a whole number of at least minimum into number; on failure error names
  // the option and the minimum.
  auto integer = [&](long long minimum) {
    if (words.next(value) && readInt(value, minimum, number)) return true;
    error = option + " needs a whole number of at least " + std::to_string(minimum);
    return false;
  };
  if (option == "--depth") {
    if (!integer(1)) return false;
    control.kind = TimeControl::Kind::DEPTH;
    control.depth = int32_t(number);
    limits++;
  } else if (option == "--movetime") {
    if (!integer(1)) return false;
    control.kind = TimeControl::Kind::MOVE_TIME;
    control.moveTimeMs = number;
    limits++;
  } else if (option == "--tc") {
    // The BASE[+INC] text is handed whole to parseClockText, which fills control.
    if (!words.next(value) || !parseClockText(value, control)) {
      error = "--tc needs BASE[+INC] in seconds, e.g. 10+0.1";
      return false;
    }
    limits++;
  } else if (option == "--games") {
    if (!integer(1)) return false;
    options.games = int(number);
  } else if (option == "--concurrency") {
    if (!integer(1)) return false;
    options.concurrency = int(number);
  } else if (option == "--time-margin") {
    // Zero is allowed here, unlike the other whole-number options.
    if (!integer(0)) return false;
    options.rules.timing.timeMarginMs = number;
  } else if (option == "--stall-timeout") {
    if (!integer(1)) return false;
    options.rules.timing.stallTimeoutMs = number;
  } else if (option == "--openings" || option == "--pgn" || option == "--event") {
    if (!words.next(value)) {
      error = option + " needs a value";
      return false;
    }
    (option == "--openings" ? options.openingsPath : option == "--pgn" ? options.pgnPath : options.event) = value;
  } else if (option == "--sprt") {
    if (!readNumbers(words, option, 4, numbers, error)) return false;
    // The four numbers are stored in command-line order: ELO0 ELO1 ALPHA BETA.
    options.sprt = {numbers[0], numbers[1], numbers[2], numbers[3]};
    options.sprtStops = true;
  } else if (option == "--adjudicate-win") {
    if (!readNumbers(words, option, 2, numbers, error)) return false;
    options.rules.adjudication.win = true;
    // Numbers are read as doubles and then truncated toward zero: "--adjudicate-win 300.9 4.5"
    // gives winScore 300 and winPlies 4.
    options.rules.adjudication.winScore = int32_t(numbers[0]);
    options.rules.adjudication.winPlies = int32_t(numbers[1]);
  } else if (option == "--adjudicate-draw") {
    if (!readNumbers(words, option, 3, numbers, error)) return false;
    options.rules.adjudication.draw = true;
    options.rules.adjudication.drawScore = int32_t(numbers[0]);
    options.rules.adjudication.drawPlies = int32_t(numbers[1]);
    options.rules.adjudication.drawFromPly = int32_t(numbers[2]);
  } else {
    error = "unknown option: " + option;
    return false;
  }
  return true;
}

// Checks run in this order and only the first failure is reported. parseMatchOptions already stops
// at a third group, so engines != 2 here means fewer than two.
bool checkOptions(const MatchOptions& options, int engines, int limits, std::string& error) {
  const SprtTest& sprt = options.sprt;
  const AdjudicationRules& adjudication = options.rules.adjudication;
  if (engines != 2) {
    error = "exactly two --engine groups are needed";
  } else if (options.engines[0].program.empty() || options.engines[1].program.empty()) {
    error = "every engine needs cmd=PROGRAM";
  } else if (limits != 1) {
    error = "exactly one of --depth, --movetime and --tc is needed";
  } else if (sprt.alpha <= 0 || sprt.alpha >= 1 || sprt.beta <= 0 || sprt.beta >= 1 || sprt.elo0 >= sprt.elo1) {
    error = "--sprt needs ELO0 < ELO1 and ALPHA, BETA between 0 and 1";
  } else if (adjudication.win && (adjudication.winScore <= 0 || adjudication.winPlies < MIN_WIN_ADJUDICATION_PLIES)) {
    error = "--adjudicate-win needs a positive score and at least 2 plies";
  } else if (adjudication.draw && (adjudication.drawScore < 0 || adjudication.drawPlies < 1)) {
    error = "--adjudicate-draw needs a score of at least 0 and at least 1 ply";
  } else {
    const TimeControl& control = options.rules.control;
    for (const EngineSettings& engine : options.engines) {
      // Example: --movetime 1500 with an XBoard engine fails, and 2000 passes. UCI engines take
      // any millisecond value.
      if (engine.protocol == EngineProtocol::XBOARD && control.kind == TimeControl::Kind::MOVE_TIME &&
          control.moveTimeMs % MS_PER_SECOND != 0) {
        error = "XBoard's st takes whole seconds: --movetime must be a multiple of 1000 with an XBoard engine";
        return false;
      }
    }
    return true;
  }
  return false;
}

}  // namespace

// Engine groups fill engines[0] and then engines[1] in command-line order. An "--engine" followed
// directly by another option still uses a slot, which checkOptions later rejects for lacking cmd.
bool parseMatchOptions(const std::vector<std::string>& arguments, MatchOptions& options, std::string& error) {
  Words words(arguments);
  int engines = 0, limits = 0;
  std::string option;
  while (words.next(option)) {
    if (option == "--engine") {
      if (engines == 2) {
        error = "more than two --engine groups";
        return false;
      }
      std::string word;
      while (words.more() && !words.isOption()) {
        // Cannot fail, since more() was checked just above.
        words.next(word);
        if (!readEngineKey(word, options.engines[engines], error)) return false;
      }
      engines++;
    } else if (!readLimitAndOptions(words, option, options, limits, error)) {
      return false;
    }
  }
  // The default is applied before checkOptions, so the check never sees an empty openings path.
  if (options.openingsPath.empty()) options.openingsPath = ORVANE_MATCH_OPENINGS;
  return checkOptions(options, engines, limits, error);
}

const char* matchUsage() { return USAGE; }
