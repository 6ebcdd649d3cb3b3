#pragma once

#include <cstddef>
#include <cstdint>

// The engine's tunable settings, named after their ini keys. Each variable
// holds its built-in default from program start; registerParameters() resets
// every one to its default, the ini file and UCI "setoption" change them.
// The search reads them without locks: each is a single aligned int32 or bool.
// Depths, extensions and reductions are in 1/64 ply.
namespace params {

extern int32_t Hash;                  // transposition table size in megabytes
extern int32_t NalimovCache;          // tablebase cache size in megabytes
extern int32_t resign;                // resignation threshold in centipawns
extern int32_t egtb_depth;            // least depth for tablebase probes
extern int32_t book_mix;              // book move choice
extern int32_t book_white_advantage;  // book move choice
extern int32_t book_min_percent;      // book move choice
extern int32_t learn_maxply;          // position learning
extern int32_t learn_oubext;          // position learning
extern int32_t ext_check;             // search extensions
extern int32_t ext_single;
extern int32_t ext_threat;
extern int32_t ext_pawnon7th;
extern int32_t ext_pawn_endgame;
extern int32_t ext_retake;
extern int32_t ext_pv;
extern int32_t ext_per_ply;         // limit of the extensions of one ply
extern int32_t static_prune_depth;  // pruning depth limit
extern int32_t null_red_depth;      // null-move reduction
extern int32_t eval_material;       // multiplier of materialEvaluation, in 1/64
extern int32_t ms_prune;            // pruning parameters
extern int32_t prune_margin;
extern int32_t ms_prune_first;
extern int32_t ks_null_reduce;  // search parameters
extern int32_t ks_threat_ext;
extern int32_t ks_prune_move;
extern int32_t ks_qs_margin;  // quiescence parameters
extern int32_t ks_qs_break;
extern int32_t ks_worst_weight;  // search parameter
extern bool learn_book;          // write learned positions
extern bool book_random;         // book move choice
extern bool qs_prune_1;          // quiescence pruning rules
extern bool qs_prune_2;
extern bool qs_see;         // accepted and stored; nothing reads it
extern bool material_only;  // materialEvaluation instead of the network

// The two text settings live outside the registry and are not UCI options.
// Both are always NUL-terminated; longer values are cut to fit.
constexpr size_t PATH_BUFFER_SIZE = 1024;
extern char egtb_path[PATH_BUFFER_SIZE];  // directory of the tablebase files
extern char nnue_path[PATH_BUFFER_SIZE];  // the network weight file

}  // namespace params

// Empties nnue_path, rebuilds the registry in its fixed order and sets every
// registered variable to its default. egtb_path is left as it is. Ends the
// process with status 10 when the registry is close to full.
void registerParameters();

// Stores `value` when `name` is "egtb_path" (as it stands) or "nnue_path"
// (without trailing spaces, CR and LF) and returns true; false for any other
// name.
bool setPathParameter(const char* name, const char* value);
