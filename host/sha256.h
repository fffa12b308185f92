// SHA-256 (FIPS 180-4) of a block of bytes, written plainly so that the
// checker's report can name the exact file it checked on any Windows, with
// no cryptographic provider to ask.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr size_t Sha256Bytes = 32;

// The digest of `size` bytes at `data` into `digest`.
void Sha256(const void* data, size_t size, uint8_t digest[Sha256Bytes]);
// The same as 64 lowercase hexadecimal digits and a NUL in `text`.
void Sha256Hex(const void* data, size_t size, char text[2 * Sha256Bytes + 1]);
