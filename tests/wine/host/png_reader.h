// A PNG reader of the tests' own, independent of the encoder that wrote the
// file: chunks with their CRC-32, the zlib stream inflated here (stored,
// fixed and dynamic Huffman blocks) with its Adler-32, and the five row
// filters undone. It reads 8-bit RGB without interlace, what the host writes.
#pragma once

#include <windows.h>

#include "screenshot.h"

struct PngFacts {
    size_t fileBytes;
    int storedBlocks; // deflate blocks of each kind in the stream
    int fixedBlocks;
    int dynamicBlocks;
    int filteredRows; // rows with a filter other than None
};

// Answers FALSE, with the reason in `error`, for a file it cannot read whole.
BOOL ReadPng(const char* path, ScreenImage* image, PngFacts* facts, char* error, size_t errorSize);

DWORD ReaderCrc32(const BYTE* data, size_t size);
DWORD ReaderAdler32(const BYTE* data, size_t size);
