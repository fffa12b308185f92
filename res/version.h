/* The one place the version number is written; the version resource and the
   code both take it from here. */
#pragma once

#define FRAMEWRIGHT_VERSION_NUMBERS 0, 1, 0, 16
#define FRAMEWRIGHT_VERSION_TEXT "0.1.0.16"
