// The slash spelling of an option, as Windows programs take it.
#include "command_words.h"

#include <stdio.h>
#include <windows.h>

#include "host_text.h"

const char* SlashedOption(const char* word, const char* const* options, int count) {
    if (word[0] != '/' || GetFileAttributesA(word) != INVALID_FILE_ATTRIBUTES)
        return NULL;
    for (int i = 0; i < count; ++i) {
        if (lstrcmpiA(word + 1, options[i]) != 0)
            continue;
        static char text[MAX_PATH + 200];
        snprintf(text, sizeof text,
                 "%s: options start with \"--\" (--%s); a word that starts with \"/\" is taken "
                 "as a path, and there is no such file",
                 AnsiToUtf8(word), options[i]);
        return text;
    }
    return NULL;
}
