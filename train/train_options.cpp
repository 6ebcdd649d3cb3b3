/*
 * Parses the trainer's command line into TrainOptions. Every option but --help takes the next
 * argument as its value: parseTrainOptions walks name/value pairs, and readValue routes each name
 * to a special case or to one of four lookups that return a pointer to a field of the matching
 * type. checkOptions validates the whole set only once every pair is read. --help stops parsing at
 * once and skips those final checks.
 */
#include "train/train_options.h"

#include <charconv>
#include <cstdlib>

// The defaults listed here are fixed text, not read from the settings structures.
const char* const TRAIN_USAGE =
    "usage: orvane-train --data FILE [--data FILE...] --output NETWORK [options]\n"
    "Trains the engine's network on the positions of orvane-datagen files and\n"
    "exports it to NETWORK after every epoch.\n"
    "  --checkpoint FILE    save the training state after every epoch\n"
    "  --resume FILE        go on from a checkpoint\n"
    "  --init-from NETWORK  start from an engine network instead of random weights\n"
    "  --epochs N           epochs in all (default 10)\n"
    "  --batch N            positions per step (default 16384)\n"
    "  --threads N          threads (default 2)\n"
    "  --seed N             shuffles, validation games and random start (default 1)\n"
    "  --lr X               base learning rate (default 0.001)\n"
    "  --schedule KIND      cosine (default, down to lr x --lr-final) or step\n"
    "  --lr-final X         cosine: share of the base rate at the end (default 0.01)\n"
    "  --lr-step N          step: epochs between drops (default 10)\n"
    "  --lr-gamma X         step: factor of each drop (default 0.1)\n"
    "  --weight-decay X     AdamW weight decay (default 0.01)\n"
    "  --lambda X           weight of the game result in the target (default 0.5)\n"
    "  --scale X            centipawns of the sigmoid's unit (default 400)\n"
    "  --validation X       share of games held out for validation (default 0.05)\n";

namespace {

template <typename Number>
bool readNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12x" leaves stop short of end and fails, and a "-" into an
  // unsigned field fails with an error.
  return error == std::errc() && stop == end && !text.empty();
}

// Each lookup returns the address of the field a name sets, or null so readValue tries the next
// kind; the pointer type picks how the value is parsed.
std::string* textOption(const std::string& name, TrainOptions& options) {
  if (name == "--output") return &options.settings.outputPath;
  if (name == "--checkpoint") return &options.settings.checkpointPath;
  if (name == "--resume") return &options.resumePath;
  if (name == "--init-from") return &options.initPath;
  return nullptr;
}

uint64_t* countOption(const std::string& name, TrainOptions& options) {
  if (name == "--seed") return &options.settings.seed;
  return nullptr;
}

uint32_t* smallCountOption(const std::string& name, TrainOptions& options) {
  TrainSettings& s = options.settings;
  // Zero passes here; checkOptions rejects a zero --batch, and rateAt treats a zero --lr-step as
  // one.
  if (name == "--epochs") return &s.epochs;
  if (name == "--batch") return &s.batchSize;
  if (name == "--lr-step") return &s.schedule.stepEpochs;
  return nullptr;
}

float* realOption(const std::string& name, TrainOptions& options) {
  TrainSettings& s = options.settings;
  if (name == "--lr") return &s.schedule.base;
  if (name == "--lr-final") return &s.schedule.finalShare;
  if (name == "--lr-gamma") return &s.schedule.gamma;
  if (name == "--weight-decay") return &s.optimizer.weightDecay;
  if (name == "--lambda") return &s.loss.lambda;
  if (name == "--scale") return &s.loss.scale;
  return nullptr;
}

std::string readValue(const std::string& name, const std::string& value, TrainOptions& options) {
  bool valid = true;
  // --data may repeat; each value is appended.
  if (name == "--data") {
    options.dataFiles.push_back(value);
  } else if (name == "--schedule") {
    // An unknown kind still sets COSINE, but valid turns false so the error is returned.
    valid = value == "cosine" || value == "step";
    options.settings.schedule.kind = value == "step" ? ScheduleKind::STEP : ScheduleKind::COSINE;
  } else if (name == "--threads") {
    valid = readNumber(value, options.settings.threads) && options.settings.threads >= 1;
  } else if (name == "--validation") {
    // Accepts 0 up to but not including 1, e.g. 0.05; 1.0 is rejected.
    valid = readNumber(value, options.validationShare) && options.validationShare >= 0 && options.validationShare < 1;
  } else if (std::string* text = textOption(name, options)) {
    *text = value;
  } else if (uint64_t* count = countOption(name, options)) {
    valid = readNumber(value, *count);
  } else if (uint32_t* count = smallCountOption(name, options)) {
    valid = readNumber(value, *count);
  } else if (float* real = realOption(name, options)) {
    valid = readNumber(value, *real);
  } else {
    return "unknown option " + name;
  }
  // E.g. --threads 0 gives "bad value for --threads: 0".
  return valid ? "" : "bad value for " + name + ": " + value;
}

std::string checkOptions(const TrainOptions& options) {
  const TrainSettings& s = options.settings;
  // Rules that span options run here after every pair is read, so the order of options does not
  // matter; the first failing rule's text is returned.
  if (options.dataFiles.empty()) return "--data is missing";
  if (s.outputPath.empty()) return "--output is missing";
  if (s.batchSize == 0) return "--batch must be at least 1";
  if (s.loss.scale <= 0) return "--scale must be positive";
  if (s.loss.lambda < 0 || s.loss.lambda > 1) return "--lambda must lie in 0..1";
  if (!options.resumePath.empty() && !options.initPath.empty()) return "--resume and --init-from exclude each other";
  return "";
}

}  // namespace

std::string parseTrainOptions(const std::vector<std::string>& arguments, TrainOptions& options) {
  for (size_t i = 0; i < arguments.size(); i++) {
    const std::string& name = arguments[i];
    // --help anywhere ends parsing with success and skips checkOptions, but an error in an earlier
    // pair is returned first.
    if (name == "--help") {
      options.help = true;
      return "";
    }
    // A name at the end with nothing after it; a value that looks like an option, as in "--data
    // --help", is still taken as the value.
    if (i + 1 == arguments.size()) return name + " needs a value";
    std::string problem = readValue(name, arguments[++i], options);
    if (!problem.empty()) return problem;
  }
  return checkOptions(options);
}
