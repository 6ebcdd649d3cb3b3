/*
 * Defines the setting variables and a table binding each to its name, default and GUI range.
 * registerParameters walks the integer rows, then the boolean rows, writing each default into its
 * variable and appending the row's param object to the registry. A static object runs it at
 * program start, and every later call resets the same values. The two path buffers sit outside the
 * registry and are filled by setPathParameter.
 */
#include "config/params.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "config/param_ref.h"
#include "config/param_registry.h"
#include "config/trim.h"

namespace params {

// These are zero until the start-up registration writes their defaults into them.
int32_t Hash;
int32_t NalimovCache;
int32_t resign;
int32_t egtb_depth;
int32_t book_mix;
int32_t book_white_advantage;
int32_t book_min_percent;
int32_t learn_maxply;
int32_t learn_oubext;
int32_t ext_check;
int32_t ext_single;
int32_t ext_threat;
int32_t ext_pawnon7th;
int32_t ext_pawn_endgame;
int32_t ext_retake;
int32_t ext_pv;
int32_t ext_per_ply;
int32_t static_prune_depth;
int32_t null_red_depth;
int32_t eval_material;
int32_t ms_prune;
int32_t prune_margin;
int32_t ms_prune_first;
int32_t ks_null_reduce;
int32_t ks_threat_ext;
int32_t ks_prune_move;
int32_t ks_qs_margin;
int32_t ks_qs_break;
int32_t ks_worst_weight;
bool learn_book;
bool book_random;
bool qs_prune_1;
bool qs_prune_2;
bool qs_see;
bool material_only;

char egtb_path[PATH_BUFFER_SIZE];
char nnue_path[PATH_BUFFER_SIZE];

}  // namespace params

namespace {

constexpr bool LISTED = true;
constexpr bool UNLISTED = false;

// Registration stops the process above this count, keeping spare slots.
constexpr size_t MAX_REGISTERED = 189;
constexpr int EXIT_TOO_MANY_PARAMS = 10;

// A row of the parameter table: the object the registry points at and the
// default that registration stores in its variable.
struct IntRow {
  // The param object lives inside the row, so the registry's pointers point into this static array
  // and stay valid for the whole run; the constexpr constructor lets the table be
  // constant-initialized.
  constexpr IntRow(const char* name, int32_t* variable, int32_t defaultValue, int32_t min, int32_t max, bool listed)
      : param(name, variable, min, max, listed), defaultValue(defaultValue) {}
  IntParam param;
  int32_t defaultValue;
};

struct BoolRow {
  constexpr BoolRow(const char* name, bool* variable, bool defaultValue)
      : param(name, variable, LISTED), defaultValue(defaultValue) {}
  BoolParam param;
  bool defaultValue;
};

// Registration order is the integers in table order, then the booleans.
constinit IntRow intRows[] = {
    {"Hash", &params::Hash, 64, 0, 1024, LISTED},
    {"NalimovCache", &params::NalimovCache, 4, 0, 128, LISTED},
    {"resign", &params::resign, 999, 0, 3000, LISTED},
    {"egtb_depth", &params::egtb_depth, 192, 0, 1280, LISTED},
    {"book_mix", &params::book_mix, 20, 0, 100, UNLISTED},
    {"book_white_advantage", &params::book_white_advantage, 3, 0, 100, UNLISTED},
    {"book_min_percent", &params::book_min_percent, 48, 0, 100, UNLISTED},
    {"learn_maxply", &params::learn_maxply, 24, 0, 100, UNLISTED},
    {"learn_oubext", &params::learn_oubext, 2, 0, 20, UNLISTED},
    {"ext_check", &params::ext_check, 64, 0, 192, LISTED},
    {"ext_single", &params::ext_single, 64, 0, 192, LISTED},
    {"ext_threat", &params::ext_threat, 64, 0, 192, LISTED},
    {"ext_pawnon7th", &params::ext_pawnon7th, 64, 0, 192, LISTED},
    {"ext_pawn_endgame", &params::ext_pawn_endgame, 128, 0, 192, LISTED},
    {"ext_retake", &params::ext_retake, 22, 0, 192, LISTED},
    {"ext_pv", &params::ext_pv, 32, 0, 192, LISTED},
    {"ext_per_ply", &params::ext_per_ply, 64, 0, 192, LISTED},
    {"static_prune_depth", &params::static_prune_depth, 192, 0, 1024, LISTED},
    {"null_red_depth", &params::null_red_depth, 128, 0, 384, LISTED},
    {"eval_material", &params::eval_material, 64, 0, 192, LISTED},
    {"ms_prune", &params::ms_prune, 96, 0, 256, LISTED},
    {"prune_margin", &params::prune_margin, 64, 0, 512, LISTED},
    {"ms_prune_first", &params::ms_prune_first, 2, 1, 40, LISTED},
    {"ks_null_reduce", &params::ks_null_reduce, 999, 0, 999, LISTED},
    {"ks_threat_ext", &params::ks_threat_ext, 999, 0, 999, LISTED},
    {"ks_prune_move", &params::ks_prune_move, 999, 0, 999, LISTED},
    {"ks_qs_margin", &params::ks_qs_margin, 999, 0, 999, LISTED},
    {"ks_qs_break", &params::ks_qs_break, 999, 0, 999, LISTED},
    {"ks_worst_weight", &params::ks_worst_weight, 0, 0, 200, LISTED},
};

// Every boolean row is registered as a listed UCI option, since BoolRow always passes LISTED.
constinit BoolRow boolRows[] = {
    {"learn_book", &params::learn_book, true}, {"book_random", &params::book_random, false},
    {"qs_prune_1", &params::qs_prune_1, true}, {"qs_prune_2", &params::qs_prune_2, true},
    {"qs_see", &params::qs_see, true},         {"material_only", &params::material_only, false},
};

// With 29 integer and 6 boolean rows, 35 entries, this compile-time check keeps appendParam inside
// the 200-slot array.
static_assert(std::size(intRows) + std::size(boolRows) <= REGISTRY_SLOTS);

// strnlen stops at 1023, so the terminator always fits: a 2000-character value keeps its first
// 1023 characters, a 10-character one is copied whole.
void copyPath(char (&buffer)[params::PATH_BUFFER_SIZE], const char* value) {
  size_t length = strnlen(value, params::PATH_BUFFER_SIZE - 1);
  std::memcpy(buffer, value, length);
  buffer[length] = '\0';
}

// The variables hold their defaults from program start, so code that runs
// before the ini file is read sees the built-in values.
struct DefaultsAtStart {
  // The constinit tables here and the zero-initialized registry count are set before any dynamic
  // initializer runs, so this constructor finds them ready whatever the order in which files are
  // initialized.
  DefaultsAtStart() { registerParameters(); }
} defaultsAtStart;

}  // namespace

void registerParameters() {
  // Only nnue_path is emptied here; egtb_path keeps whatever was set earlier, even across a reload
  // of the ini file.
  params::nnue_path[0] = '\0';
  // Clearing first keeps repeated calls from appending the rows again, so each call leaves exactly
  // 35 entries.
  clearRegistry();
  for (IntRow& row : intRows) {
    *row.param.value = row.defaultValue;
    appendParam(&row.param);
  }
  for (BoolRow& row : boolRows) {
    *row.param.value = row.defaultValue;
    appendParam(&row.param);
  }
  // With 35 entries this check does not fire; MAX_REGISTERED keeps 11 of the 200 slots spare.
  if (registeredParams().size() > MAX_REGISTERED) {
    std::fputs("Params gehen bald aus !", stderr);
    std::exit(EXIT_TOO_MANY_PARAMS);
  }
}

// Returning false lets the ini reader report the name as unknown.
bool setPathParameter(const char* name, const char* value) {
  if (std::strcmp(name, "egtb_path") == 0) {
    copyPath(params::egtb_path, value);
    return true;
  }
  if (std::strcmp(name, "nnue_path") == 0) {
    copyPath(params::nnue_path, value);
    trimTrailing(params::nnue_path, " \r\n");
    return true;
  }
  return false;
}
