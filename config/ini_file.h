#pragma once

// The ini file: one name=value pair per line, read once at start-up.
// Lines shorter than 3 characters, lines starting with '#', white space,
// a control character or a byte above 127, and lines without '=' are
// ignored. The name is everything before the first '=' and the value
// everything after it, neither trimmed; later lines override earlier ones.
// Lines are read in pieces of at most INI_PIECE_LENGTH characters and every
// piece is treated as a line of its own.
constexpr const char* INI_FILE_NAME = "orvane.ini";
constexpr int INI_PIECE_LENGTH = 299;

// Sets every parameter to its default, then applies INI_FILE_NAME from the
// working directory.
void loadParameters();

// As loadParameters(), reading the file at `iniPath`. Messages go to
// standard error and name orvane.ini whatever the path.
void loadParameters(const char* iniPath);
