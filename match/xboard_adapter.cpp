/*
 * Speaks the xboard protocol for the match: negotiates features after "protover 2", sends options,
 * limits and moves, and reads move, resign, result claims, illegal-move notices and thinking
 * lines. The flags setboard_, usermove_, san_ and ping_ come from the engine's feature lines and
 * shape every later command. forceMode_ and knownMoves_ track what the engine has already seen, so
 * requestMove sends only new moves, and under pondering hands the opponent's move to an engine
 * still in play mode. synchronise uses ping and pong to read all earlier engine output before a
 * game starts.
 */
#include "match/xboard_adapter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/move_text.h"

namespace {

// An engine that has sent no done=1 by then is taken as ready.
constexpr int64_t FEATURE_TIMEOUT_MS = 2000;
// Start-up after done=0 and the answer to a ping the engine declared.
constexpr int64_t START_TIMEOUT_MS = 20000;
// The search time sent with "sd" so that only the depth limits the search.
constexpr int64_t DEPTH_MODE_SECONDS = 3600;
constexpr int64_t MS_PER_CENTISECOND = 10;
constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t SECONDS_PER_MINUTE = 60;
// Thinking lines carry at least ply, score, time and nodes.
constexpr size_t THINKING_FIELDS = 4;

bool isResultWord(const std::string& word) { return word == "1-0" || word == "0-1" || word == "1/2-1/2"; }

bool readInteger(const std::string& text, bool allowSuffix, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  // At least one digit must be parsed and must end right before end. With allowSuffix the rest,
  // such as the "." in "12.", is accepted; otherwise the text must end there.
  if (end == text.c_str() || !std::isdigit(static_cast<unsigned char>(end[-1]))) return false;
  return allowSuffix || *end == '\0';
}

// "level 0 MINUTES[:SECONDS] INCREMENT"; the base is rounded to whole seconds.
std::string clockLevelText(const TimeControl& control) {
  // Rounds to the nearest second: 90499 ms gives 90 s and 90500 ms gives 91 s.
  long long seconds = (control.baseMs + MS_PER_SECOND / 2) / MS_PER_SECOND;
  char base[32];
  // Whole minutes print alone, other times as minutes:seconds: 300 s gives "5" and 90 s gives
  // "1:30", so 90 s with a 1 s increment is "level 0 1:30 1".
  if (seconds % SECONDS_PER_MINUTE == 0) {
    std::snprintf(base, sizeof base, "%lld", seconds / SECONDS_PER_MINUTE);
  } else {
    std::snprintf(base, sizeof base, "%lld:%02lld", seconds / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE);
  }
  return std::string("level 0 ") + base + " " + secondsText(control.incrementMs);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> parseFeatures(const std::string& rest) {
  std::vector<std::pair<std::string, std::string>> features;
  size_t at = 0;
  // Pairs are separated by spaces; a quoted value runs to the next quote or to the text's end and
  // may hold spaces, as in myname="My Engine".
  while (at < rest.size()) {
    size_t nameStart = rest.find_first_not_of(' ', at);
    if (nameStart == std::string::npos) break;
    size_t equals = rest.find('=', nameStart);
    // A word without '=' ends the parse, dropping it and everything after it.
    if (equals == std::string::npos) break;
    std::string name = rest.substr(nameStart, equals - nameStart);
    size_t valueStart = equals + 1;
    size_t valueEnd;
    std::string value;
    if (valueStart < rest.size() && rest[valueStart] == '"') {
      valueEnd = rest.find('"', valueStart + 1);
      if (valueEnd == std::string::npos) valueEnd = rest.size();
      value = rest.substr(valueStart + 1, valueEnd - valueStart - 1);
      // Steps past the closing quote; when the quote was missing this is one past the end, which
      // still ends the loop.
      valueEnd++;
    } else {
      valueEnd = rest.find(' ', valueStart);
      if (valueEnd == std::string::npos) valueEnd = rest.size();
      value = rest.substr(valueStart, valueEnd - valueStart);
    }
    features.emplace_back(name, value);
    at = valueEnd;
  }
  return features;
}

bool readThinkingScore(const std::string& line, int32_t& score) {
  std::vector<std::string> fields;
  std::string word, rest = line;
  // The first four words must exist; a shorter line is not a thinking line.
  while (fields.size() < THINKING_FIELDS) {
    splitCommandWord(rest, word, rest);
    if (word.empty()) return false;
    fields.push_back(word);
  }
  long long ply, value, time, nodes;
  // The ply may carry a mark ("12." or "12&"); the numbers after it may not.
  if (!readInteger(fields[0], true, ply) || !readInteger(fields[1], false, value) ||
      !readInteger(fields[2], false, time) || !readInteger(fields[3], false, nodes)) {
    return false;
  }
  // Only the second field, the score, is kept; the other fields only prove the line's shape, so
  // move lines and messages do not pass.
  score = int32_t(value);
  return true;
}

std::vector<std::string> xboardLimitCommands(const TimeControl& control) {
  switch (control.kind) {
    case TimeControl::Kind::CLOCK: return {clockLevelText(control)};
    // st takes whole seconds, so the time per move is truncated: 2500 ms becomes "st 2" and 800 ms
    // becomes "st 0".
    case TimeControl::Kind::MOVE_TIME: return {"st " + std::to_string(control.moveTimeMs / MS_PER_SECOND)};
    case TimeControl::Kind::DEPTH:
      // The long st keeps time out of the way, so the depth from sd ends the search.
      return {"sd " + std::to_string(control.depth), "st " + std::to_string(DEPTH_MODE_SECONDS)};
  }
  return {};
}

void XBoardAdapter::readFeatures(const std::string& rest) {
  for (const auto& [name, value] : parseFeatures(rest)) {
    // Every feature is accepted by name whatever its value, and any value other than "1" turns its
    // flag off.
    send("accepted " + name);
    bool on = value == "1";
    if (name == "setboard") setboard_ = on;
    if (name == "usermove") usermove_ = on;
    if (name == "san") san_ = on;
    if (name == "ping") ping_ = on;
    if (name == "myname") setReportedName(value);
    // done=1 ends the negotiation; done=0 asks for time until done=1 arrives.
    if (name == "done") features_ = on ? Features::DONE : Features::MORE_TO_COME;
  }
}

bool XBoardAdapter::handshake(std::string& error) {
  send("xboard");
  send("protover 2");
  // First any done=...; after done=0 only done=1.
  auto feature = [this](const std::string& line) {
    std::string word, rest;
    splitCommandWord(line, word, rest);
    if (word == "feature") readFeatures(rest);
    return features_ == Features::DONE ? LineUse::DONE : LineUse::IGNORED;
  };
  auto anyDone = [this, &feature](const std::string& line) {
    // The first wait ends as soon as done appears with either value; done=0 then switches to the
    // longer second wait.
    return feature(line) == LineUse::DONE || features_ == Features::MORE_TO_COME ? LineUse::DONE : LineUse::IGNORED;
  };
  Wait wait = readUntil(FEATURE_TIMEOUT_MS, anyDone, "feature done=1", error, false);
  // Only an engine that ended fails here; a timeout without any done counts as ready.
  if (wait == Wait::ENDED) return false;
  if (features_ == Features::MORE_TO_COME &&
      readUntil(START_TIMEOUT_MS, feature, "feature done=1", error) != Wait::DONE) {
    return false;
  }
  sendOptions();
  return synchronise(error);
}

void XBoardAdapter::sendOption(const std::string& name, const std::string& value) {
  send("option " + name + (value.empty() ? "" : "=" + value));
}

// A ping answered by its pong (or by an error about the unknown command)
// means every earlier line of the engine has been read. Engines that did not
// declare ping=1 get a short wait whose end is no fault.
bool XBoardAdapter::synchronise(std::string& error) {
  std::string number = std::to_string(++pings_);
  send("ping " + number);
  auto pong = [&number](const std::string& line) {
    std::string word, rest;
    splitCommandWord(line, word, rest);
    // An "Error" line that mentions ping also counts, so an engine without ping does not hold up
    // the start.
    bool answered = (word == "pong" && rest == number) || (word == "Error" && rest.find("ping") != std::string::npos);
    return answered ? LineUse::DONE : LineUse::IGNORED;
  };
  // Engines that declared ping get the long wait, the others the short one.
  Wait wait = readUntil(ping_ ? START_TIMEOUT_MS : FEATURE_TIMEOUT_MS, pong, "pong " + number, error, ping_);
  // A timeout is accepted only from an engine without ping=1.
  return wait == Wait::DONE || (wait == Wait::TIMEOUT && !ping_);
}

bool XBoardAdapter::newGame(const std::string& startFen, const TimeControl& control, std::string& error) {
  // Checked before any command is sent, so a refused game leaves the engine untouched.
  if (startFen != START_FEN && !setboard_) {
    error = "the engine has no setboard feature and cannot start from " + startFen;
    return false;
  }
  send("new");
  // force keeps the engine from moving while the position, options and limits are set.
  send("force");
  sendCycledOptions();
  // hard turns pondering on and easy turns it off.
  send(settings_.ponder ? "hard" : "easy");
  send("post");
  if (startFen != START_FEN) send("setboard " + startFen);
  for (const std::string& command : xboardLimitCommands(control)) send(command);
  forceMode_ = true;
  // The engine knows no moves of this game yet, so requestMove sends them from index 0.
  knownMoves_ = 0;
  return synchronise(error);
}

void XBoardAdapter::sendMove(const MoveRequest& request, size_t index) {
  // sanMoves is indexed in step with moves; usermove=1 engines need the "usermove" prefix.
  std::string text = san_ ? request.sanMoves[index] : moveToText(request.moves[index]);
  send(usermove_ ? "usermove " + text : text);
}

EngineReply XBoardAdapter::requestMove(const MoveRequest& request) {
  // A pondering engine left in play mode takes the opponent's move, after
  // the clocks, as its cue to move; any other request puts the engine in
  // force mode, sends the moves it has not seen and the clocks, and "go".
  bool moveInPlay = settings_.ponder && !forceMode_ && request.moves.size() == knownMoves_ + 1;
  if (!moveInPlay) {
    // An engine still in play mode gets force before catching up, so it does not start thinking on
    // moves that are only being replayed to it.
    if (!forceMode_) send("force");
    forceMode_ = true;
    for (size_t i = knownMoves_; i < request.moves.size(); i++) sendMove(request, i);
    knownMoves_ = request.moves.size();
  }
  if (request.control.kind == TimeControl::Kind::CLOCK) {
    // Times go out in centiseconds, the shown milliseconds divided by 10.
    send("time " + std::to_string(shownTimeMs(request.ownTimeMs) / MS_PER_CENTISECOND));
    send("otim " + std::to_string(shownTimeMs(request.opponentTimeMs) / MS_PER_CENTISECOND));
  }
  if (moveInPlay) {
    // In play mode the move itself is the cue to think, and knownMoves_ counts it.
    sendMove(request, knownMoves_++);
  } else {
    send("go");
  }
  auto sent = MatchClock::now();
  // After go or the move the engine is in play mode until the next force.
  forceMode_ = false;
  EngineReply reply = awaitReply(sent, request.giveUpMs, [](const std::string& line, EngineReply& reply) {
    std::string word, rest;
    splitCommandWord(line, word, rest);
    if (word == "move") {
      std::string ignored;
      reply.kind = EngineReply::Kind::MOVE;
      // Only the first word after "move" is taken as the move.
      splitCommandWord(rest, reply.text, ignored);
    } else if (word == "resign") {
      reply.kind = EngineReply::Kind::RESIGN;
    } else if (isResultWord(word)) {
      reply.kind = EngineReply::Kind::CLAIM;
      // A claim keeps the whole line: the result and any reason after it.
      reply.text = line;
    } else if (line.rfind("Illegal move", 0) == 0) {
      reply.kind = EngineReply::Kind::REJECTED;
      reply.text = line;
    } else {
      int32_t score;
      if (readThinkingScore(line, score)) {
        reply.hasScore = true;
        reply.score = score;
      }
      return LineUse::IGNORED;
    }
    return LineUse::DONE;
  });
  // The engine's own move is now known to it, so the next request sends only the opponent's reply.
  if (reply.kind == EngineReply::Kind::MOVE) knownMoves_++;
  return reply;
}

void XBoardAdapter::gameOver(const std::string& resultText, const std::string& reason) {
  // The reason follows the result in braces, as in "result 1-0 {White mates}".
  send("result " + resultText + " {" + reason + "}");
}
