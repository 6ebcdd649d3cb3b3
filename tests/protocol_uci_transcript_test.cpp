/*
 * Replays fixed conversations with the engine program, each in a new session, and compares the
 * whole masked output with an expected text line for line. A Step either only sends its command or
 * sends it and reads through the awaited line. Whatever plain sends leave unread shows up later,
 * in the next exchange or in the output collected at quit. The table covers the handshake,
 * unrecognised input, position forms, mate and stalemate, ponder endings and odd option values,
 * and it runs once for each of two program builds, which must produce identical text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_lines.h"
#include "support/uci_session.h"

namespace {

// One command of a conversation; when `awaited` is not empty the output is
// read through the first line that starts with it before the next command.
struct Step {
  // Sent as written, so a trailing space or carriage return reaches the engine as part of the
  // command.
  std::string line;
  // A prefix rather than a whole line: "bestmove" matches any best move line.
  std::string awaited;
};

// A conversation and its output after "quit", with the time, node and nps
// values masked. Every search here ends on its depth (its time limit is far
// away), so the lines are the same on every machine.
struct Transcript {
  // Shown through SCOPED_TRACE when a check fails.
  const char* name;
  // Run in order within one session.
  std::vector<Step> steps;
  // Every expected line ends in a newline, the last one included.
  std::string output;
};

// Compared byte for byte. Spin options print default before min and max, with two spaces before
// max, except MultiPV, which lists min and max first. The escape in the NalimovPath line leaves a
// single backslash.
const std::string HANDSHAKE =
    "id name Orvane 2.0.0\n"
    "id author Orvane developers\n"
    "option name MultiPV type spin min 1 max 20 default 1\n"
    "option name NalimovPath type string default c:\\\n"
    "option name UseNalimov type check default true\n"
    "option name ClearHash type button\n"
    "option name Hash type spin default 64 min 0 max  1024\n"
    "option name NalimovCache type spin default 4 min 0 max  128\n"
    "option name resign type spin default 999 min 0 max  3000\n"
    "option name egtb_depth type spin default 192 min 0 max  1280\n"
    "option name ext_check type spin default 64 min 0 max  192\n"
    "option name ext_single type spin default 64 min 0 max  192\n"
    "option name ext_threat type spin default 64 min 0 max  192\n"
    "option name ext_pawnon7th type spin default 64 min 0 max  192\n"
    "option name ext_pawn_endgame type spin default 128 min 0 max  192\n"
    "option name ext_retake type spin default 22 min 0 max  192\n"
    "option name ext_pv type spin default 32 min 0 max  192\n"
    "option name ext_per_ply type spin default 64 min 0 max  192\n"
    "option name static_prune_depth type spin default 192 min 0 max  1024\n"
    "option name null_red_depth type spin default 128 min 0 max  384\n"
    "option name eval_material type spin default 64 min 0 max  192\n"
    "option name ms_prune type spin default 96 min 0 max  256\n"
    "option name prune_margin type spin default 64 min 0 max  512\n"
    "option name ms_prune_first type spin default 2 min 1 max  40\n"
    "option name ks_null_reduce type spin default 999 min 0 max  999\n"
    "option name ks_threat_ext type spin default 999 min 0 max  999\n"
    "option name ks_prune_move type spin default 999 min 0 max  999\n"
    "option name ks_qs_margin type spin default 999 min 0 max  999\n"
    "option name ks_qs_break type spin default 999 min 0 max  999\n"
    "option name ks_worst_weight type spin default 0 min 0 max  200\n"
    "option name learn_book type check default true\n"
    "option name book_random type check default false\n"
    "option name qs_prune_1 type check default true\n"
    "option name qs_prune_2 type check default true\n"
    "option name qs_see type check default true\n"
    "option name material_only type check default false\n"
    "uciok\n";

// The reports of a search of the start position through depth 4.
const std::string LINES_TO_DEPTH_4_FROM_START =
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 0 pv e2e4 g8f6 d2d3 d7d5\n"
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 5 pv h2h4 g7g6\n"
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 10 pv f2f4\n"
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 9 pv f2f4\n"
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 pv e2e3 d7d5 d2d4\n"
    "info time * depth 4 seldepth 7 nodes * nps * tbhits 0 score cp 10 pv e2e3 d7d5 f2f4 b8d7 d2d4\n";

// A position without a legal move gets bestmove 0000 with no search. It comes at once for a plain
// go, at stop or the first ponderhit for a held search, and not at all when a new position
// abandons the search. A refused FEN keeps the start position and skips its moves, and a move list
// stops at its first bad move. Reports with a pv appear only from depth 3 in these searches, so
// depth 1 and 2 transcripts show just the summary and best move. The odd Hash and MultiPV values
// leave the depth-4 start search as it is with defaults.
const Transcript TRANSCRIPTS[] = {
    {"handshake", {{"uci", "uciok"}}, HANDSHAKE},
    {"handshake after a trailing space", {{"uci ", "uciok"}}, HANDSHAKE},
    {"carriage returns keep commands from being recognised",
     {{"uci\r", ""}, {"isready\r", ""}, {"position startpos moves e2e4\r", ""}, {"go depth 1", "bestmove"}},
     // The move list stops at "e2e4\r": White is still to move.
     "info depth 1 seldepth 1 time * nodes * nps *\n"
     "bestmove e2e4\n"},
    {"unknown commands and empty lines get no answer",
     {{"ucinewgame", ""}, {"", ""}, {"Isready", ""}, {"debug on", ""}, {"isready", "readyok"}},
     "readyok\n"},
    {"go depth 1 after a move",
     {{"position startpos moves e2e4", ""}, {"go depth 1", "bestmove"}},
     "info depth 1 seldepth 1 time * nodes * nps *\n"
     "bestmove e7e5\n"},
    {"go depth 2 without other limits",
     {{"go depth 2", "bestmove"}},
     "info depth 2 seldepth 2 time * nodes * nps *\n"
     "bestmove e2e4 ponder e7e5\n"},
    {"go on the clock with a depth",
     {{"position startpos", ""}, {"go wtime 600000 btime 600000 winc 1000 binc 1000 movestogo 30 depth 5", "bestmove"}},
     LINES_TO_DEPTH_4_FROM_START +
         "info time * depth 5 seldepth 8 nodes * nps * tbhits 0 score cp 0 pv e2e3 d7d5 d2d4 b8d7 b1c3 g8f6\n"
         "info time * depth 5 seldepth 8 nodes * nps * tbhits 0 score cp 10 pv f2f4 d7d5 d2d4 g8f6 b1c3\n"
         "info time * depth 5 seldepth 8 nodes * nps * tbhits 0 score cp 15 pv e2e4 g8f6 e4e5 f6d5 d2d4\n"
         "info depth 5 seldepth 8 time * nodes * nps *\n"
         "bestmove e2e4 ponder g8f6\n"},
    {"MultiPV 3 numbers three lines",
     {{"setoption name MultiPV value 3", ""}, {"position startpos", ""}, {"go depth 3 movetime 600000", "bestmove"}},
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 0 multipv 1 pv e2e4 g8f6 d2d3 d7d5\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 1 pv d2d4 d7d5 e2e3\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 0 multipv 2 pv e2e4 g8f6 d2d3 d7d5\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 1 pv d2d4 d7d5 e2e3\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 10 multipv 2 pv e2e3 g7g6\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 0 multipv 3 pv e2e4 g8f6 d2d3 d7d5\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 1 pv d2d4 d7d5 e2e3\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 2 pv d2d3 d7d5 e2e4\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 10 multipv 3 pv e2e3 g7g6\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 1 pv d2d4 d7d5 e2e3\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 2 pv d2d3 d7d5 e2e4\n"
     "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 15 multipv 3 pv g1f3 d7d5 d2d4\n"
     "info depth 3 seldepth 6 time * nodes * nps *\n"
     "bestmove d2d4 ponder d7d5\n"},
    {"position fen with moves",
     {{"position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3 moves f1b5 a7a6", ""},
      {"go depth 4 movetime 600000", "bestmove"}},
     "info time * depth 4 seldepth 7 nodes * nps * tbhits 0 score cp 93 pv b5c6 b7c6 f3e5 g8e7\n"
     "info depth 4 seldepth 7 time * nodes * nps *\n"
     "bestmove b5c6 ponder b7c6\n"},
    {"position debug plays the fixed test game",
     {{"position debug", ""}, {"go depth 3 movetime 600000", "bestmove"}},
     "info depth 3 seldepth 4 time * nodes * nps *\n"
     "bestmove c1e1\n"},
    {"a refused fen keeps the start position and skips its moves",
     {{"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1 moves e2e4", ""},
      {"go depth 1", "bestmove"}},
     "info string invalid fen\n"
     "info depth 1 seldepth 1 time * nodes * nps *\n"
     "bestmove e2e4\n"},
    {"moves with nothing after it is an empty list",
     {{"position startpos moves e2e4", ""}, {"position startpos moves", ""}, {"go depth 1", "bestmove"}},
     "info depth 1 seldepth 1 time * nodes * nps *\n"
     "bestmove e2e4\n"},
    {"a move list stops at its first bad move",
     {{"position startpos moves e2e4 e7e5 e1e2x g8f6", ""}, {"go depth 1", "bestmove"}},
     // White to move after e2e4 e7e5 (from the start White would play e2e4).
     "info depth 1 seldepth 1 time * nodes * nps *\n"
     "bestmove d2d4\n"},
    {"being mated in one",
     {{"position fen 2r3k1/5ppp/8/8/8/P7/1r6/7K w - - 0 1", ""}, {"go depth 5 movetime 600000", "bestmove"}},
     "info time * depth 3 seldepth 5 nodes * nps * tbhits 0 score mate -1 pv a3a4 c8c1\n"
     "info time * depth 4 seldepth 7 nodes * nps * tbhits 0 score mate -1 pv a3a4 c8c1\n"
     "info time * depth 5 seldepth 9 nodes * nps * tbhits 0 score mate -1 pv a3a4 c8c1\n"
     "info depth 5 seldepth 9 time * nodes * nps *\n"
     "bestmove a3a4 ponder c8c1\n"},
    // A position without a legal move gets no search, only the null move:
    // at once, or when "stop" (or "ponderhit") ends a search the GUI holds.
    {"the null move at once when the side to move is mated",
     {{"position fen R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", ""}, {"go depth 3", "bestmove"}, {"isready", "readyok"}},
     "bestmove 0000\nreadyok\n"},
    {"the null move at stop in stalemate",
     {{"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", ""},
      {"go infinite", ""},
      {"isready", "readyok"},
      {"stop", "bestmove"}},
     "readyok\nbestmove 0000\n"},
    {"the null move at stop of a ponder search on a mated position",
     {{"position fen R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", ""},
      {"go ponder wtime 1000 btime 1000", ""},
      {"isready", "readyok"},
      {"stop", "bestmove"},
      {"stop", ""},
      {"isready", "readyok"}},
     "readyok\nbestmove 0000\nreadyok\n"},
    {"the null move at ponderhit, once",
     {{"position fen R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", ""},
      {"go ponder wtime 1000 btime 1000", ""},
      {"ponderhit", "bestmove"},
      {"ponderhit", ""},
      {"isready", "readyok"}},
     "bestmove 0000\nreadyok\n"},
    {"no answer for a ponder search on a mated position abandoned by a new position",
     {{"position fen R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", ""},
      {"go ponder wtime 1000 btime 1000", ""},
      {"position startpos", ""},
      {"stop", ""},
      {"isready", "readyok"}},
     "readyok\n"},
    {"odd Hash and MultiPV values",
     {{"setoption name Hash value 0", ""},
      {"setoption name Hash value -5", ""},
      {"setoption name Hash value 99999999999999999999", ""},
      {"setoption name Hash", ""},
      {"setoption name MultiPV value 0", ""},
      {"go depth 4 movetime 600000", "bestmove"}},
     LINES_TO_DEPTH_4_FROM_START + "info depth 4 seldepth 7 time * nodes * nps *\n"
                                   "bestmove e2e3 ponder d7d5\n"},
};

// The parameter names the program to launch, passed to each UciSession as its second argument.
class UciTranscript : public testing::TestWithParam<const char*> {};

// All transcripts run in one test; EXPECT checks let a failing transcript report and the loop go
// on.
TEST_P(UciTranscript, OutputMatchesLineForLine) {
  for (const Transcript& transcript : TRANSCRIPTS) {
    SCOPED_TRACE(transcript.name);
    // A new session per transcript keeps settings such as MultiPV 3 or a Hash change from carrying
    // into the next conversation.
    UciSession session("", GetParam());
    // Collects the text of every exchange in order, ahead of what quit returns.
    std::string output;
    for (const Step& step : transcript.steps) {
      if (step.awaited.empty()) {
        // Nothing is read here. Any reply stays queued until the next exchange or quit, as the
        // readyok after "go infinite" arrives in the isready exchange.
        session.send(step.line);
      } else {
        // For output plus end.out to equal the expected text, each joined piece must end with a
        // newline like the expected lines.
        output += joinLines(session.exchange(step.line, step.awaited));
      }
    }
    // Returns what the engine wrote after the last exchange, with its exit status.
    ProgramResult end = session.quit();
    EXPECT_EQ(end.exitStatus, 0);
    // Masking turns times, node counts and nps into "*", so only moves, scores, depths and line
    // order are compared.
    EXPECT_EQ(maskedTranscript(output + end.out), transcript.output);
  }
}

// Both builds share one expected text, so any difference in move choice or report order between
// them fails.
INSTANTIATE_TEST_SUITE_P(BothPrograms, UciTranscript, testing::Values(AVX2_PROGRAM, GENERIC_PROGRAM));

}  // namespace
