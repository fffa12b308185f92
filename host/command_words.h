// Words of a command line that the host and its checker read alike: a
// Windows user's "/check" for "--check" is named as such, not taken for a
// plug-in's path without a word.
#pragma once

// When `word` is "/" and one of `options` (each without its "--") and no file
// of that name exists, answers what to say: options start with "--". Else NULL.
const char* SlashedOption(const char* word, const char* const* options, int count);
