// The tests' PNG reader. The inflater follows the deflate format directly:
// canonical Huffman codes decoded a bit at a time, which is slow but short
// and easy to check against the format.
#include "png_reader.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

DWORD ReaderCrc32(const BYTE* data, size_t size) {
    DWORD crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

DWORD ReaderAdler32(const BYTE* data, size_t size) {
    DWORD a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

static DWORD BigEndian(const BYTE* p) {
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3];
}

struct Bits {
    const BYTE* in;
    size_t size;
    size_t at;    // the next byte
    DWORD buffer; // bits not yet used, the lowest first
    int count;    // how many
    bool overrun;
};

static int TakeBits(Bits* bits, int n) {
    while (bits->count < n) {
        if (bits->at == bits->size) {
            bits->overrun = true;
            return 0;
        }
        bits->buffer |= DWORD(bits->in[bits->at++]) << bits->count;
        bits->count += 8;
    }
    const int value = int(bits->buffer & ((1u << n) - 1));
    bits->buffer >>= n;
    bits->count -= n;
    return value;
}

struct Huffman {
    short count[16];   // codes of each length
    short symbol[320]; // symbols in code order
};

static void BuildHuffman(Huffman* h, const short* lengths, int n) {
    memset(h, 0, sizeof *h);
    for (int s = 0; s < n; ++s)
        ++h->count[lengths[s]];
    h->count[0] = 0;
    short offset[16] = {};
    for (int len = 1; len < 15; ++len)
        offset[len + 1] = short(offset[len] + h->count[len]);
    for (int s = 0; s < n; ++s) {
        if (lengths[s] != 0)
            h->symbol[offset[lengths[s]]++] = short(s);
    }
}

// Canonical decoding: codes of each length follow those of the length before.
static int DecodeSymbol(Bits* bits, const Huffman* h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
        code |= TakeBits(bits, 1);
        const int count = h->count[len];
        if (code - count < first)
            return h->symbol[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

static const short LengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
static const short LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
static const short DistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
static const short DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Output {
    BYTE* data;
    size_t size;
    size_t at;
};

// One block's literals and copies, up to its end-of-block symbol.
static const char* InflateCodes(Bits* bits, Output* out, const Huffman* lit, const Huffman* dist) {
    for (;;) {
        const int symbol = DecodeSymbol(bits, lit);
        if (symbol < 0 || bits->overrun)
            return "bad literal code";
        if (symbol < 256) {
            if (out->at == out->size)
                return "more data than the picture holds";
            out->data[out->at++] = BYTE(symbol);
        } else if (symbol == 256) {
            return NULL;
        } else {
            if (symbol > 285)
                return "bad length symbol";
            const size_t length =
                LengthBase[symbol - 257] + TakeBits(bits, LengthExtra[symbol - 257]);
            const int d = DecodeSymbol(bits, dist);
            if (d < 0 || d > 29)
                return "bad distance code";
            const size_t distance = DistanceBase[d] + TakeBits(bits, DistanceExtra[d]);
            if (distance > out->at || out->at + length > out->size)
                return "copy outside the data";
            for (size_t i = 0; i < length; ++i, ++out->at)
                out->data[out->at] = out->data[out->at - distance];
        }
    }
}

static void FixedTables(Huffman* lit, Huffman* dist) {
    short lengths[288];
    for (int s = 0; s < 288; ++s)
        lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    BuildHuffman(lit, lengths, 288);
    for (int s = 0; s < 30; ++s)
        lengths[s] = 5;
    BuildHuffman(dist, lengths, 30);
}

static const char* DynamicTables(Bits* bits, Huffman* lit, Huffman* dist) {
    static const BYTE Order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int nlen = TakeBits(bits, 5) + 257;
    const int ndist = TakeBits(bits, 5) + 1;
    const int ncode = TakeBits(bits, 4) + 4;
    short lengths[320] = {};
    for (int i = 0; i < ncode; ++i)
        lengths[Order[i]] = short(TakeBits(bits, 3));
    Huffman codes;
    BuildHuffman(&codes, lengths, 19);
    memset(lengths, 0, sizeof lengths);
    for (int at = 0; at < nlen + ndist;) {
        const int symbol = DecodeSymbol(bits, &codes);
        if (symbol < 0 || bits->overrun)
            return "bad code-length code";
        int repeat = 1;
        short value = short(symbol);
        if (symbol == 16) {
            if (at == 0)
                return "repeat with nothing before";
            value = lengths[at - 1];
            repeat = 3 + TakeBits(bits, 2);
        } else if (symbol == 17 || symbol == 18) {
            value = 0;
            repeat = symbol == 17 ? 3 + TakeBits(bits, 3) : 11 + TakeBits(bits, 7);
        }
        if (at + repeat > nlen + ndist)
            return "too many code lengths";
        while (repeat-- > 0)
            lengths[at++] = value;
    }
    BuildHuffman(lit, lengths, nlen);
    BuildHuffman(dist, lengths + nlen, ndist);
    return NULL;
}

static const char* Inflate(const BYTE* stream, size_t size, Output* out, PngFacts* facts) {
    if (size < 6 || (stream[0] & 0x0F) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0 ||
        (stream[1] & 0x20) != 0)
        return "bad zlib header";
    Bits bits = {stream, size - 4, 2, 0, 0, false};
    for (int last = 0; !last;) {
        last = TakeBits(&bits, 1);
        const int type = TakeBits(&bits, 2);
        const char* failed = NULL;
        if (type == 0) {
            bits.buffer = 0; // a stored block starts on a byte
            bits.count = 0;
            if (bits.at + 4 > bits.size)
                return "stored block runs past the end";
            const BYTE* p = stream + bits.at;
            const size_t length = p[0] | (p[1] << 8);
            if ((length ^ (p[2] | (p[3] << 8))) != 0xFFFF || bits.at + 4 + length > bits.size ||
                out->at + length > out->size)
                return "bad stored block";
            memcpy(out->data + out->at, p + 4, length);
            out->at += length;
            bits.at += 4 + length;
            ++facts->storedBlocks;
            continue;
        }
        Huffman lit, dist;
        if (type == 1) {
            FixedTables(&lit, &dist);
            ++facts->fixedBlocks;
        } else if (type == 2) {
            failed = DynamicTables(&bits, &lit, &dist);
            ++facts->dynamicBlocks;
        } else {
            return "block type 3";
        }
        if (failed == NULL)
            failed = InflateCodes(&bits, out, &lit, &dist);
        if (failed != NULL || bits.overrun)
            return failed != NULL ? failed : "stream ends inside a block";
    }
    if (out->at != out->size)
        return "less data than the picture holds";
    if (BigEndian(stream + size - 4) != ReaderAdler32(out->data, out->size))
        return "bad Adler-32";
    return NULL;
}

static BYTE Paeth(BYTE a, BYTE b, BYTE c) {
    const int p = a + b - c;
    const int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each row's filter in place; answers the first bad filter type's row or -1.
static long Unfilter(BYTE* raw, DWORD width, DWORD height, PngFacts* facts) {
    const size_t row = size_t(width) * 3 + 1;
    for (DWORD y = 0; y < height; ++y) {
        BYTE* line = raw + y * row + 1;
        const BYTE* above = y > 0 ? raw + (y - 1) * row + 1 : NULL;
        const BYTE filter = line[-1];
        if (filter > 4)
            return long(y);
        facts->filteredRows += filter != 0 ? 1 : 0;
        for (size_t i = 0; i < row - 1; ++i) {
            const BYTE a = i >= 3 ? line[i - 3] : 0;
            const BYTE b = above != NULL ? above[i] : 0;
            const BYTE c = above != NULL && i >= 3 ? above[i - 3] : 0;
            const BYTE add[5] = {0, a, b, BYTE((a + b) / 2), Paeth(a, b, c)};
            line[i] = BYTE(line[i] + add[filter]);
        }
    }
    return -1;
}

struct PngParts {
    DWORD width, height;
    BYTE* stream; // the IDAT data joined
    size_t streamSize;
};

static const char* ReadChunks(const BYTE* file, size_t size, PngParts* parts) {
    static const BYTE Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || memcmp(file, Signature, 8) != 0)
        return "no PNG signature";
    parts->stream = static_cast<BYTE*>(malloc(size));
    for (size_t at = 8; at + 12 <= size;) {
        const DWORD length = BigEndian(file + at);
        if (at + 12 + length > size)
            return "a chunk runs past the end";
        const BYTE* type = file + at + 4;
        if (ReaderCrc32(type, 4 + length) != BigEndian(type + 4 + length))
            return "bad chunk CRC";
        if (memcmp(type, "IHDR", 4) == 0) {
            parts->width = BigEndian(type + 4);
            parts->height = BigEndian(type + 8);
            if (length != 13 || memcmp(type + 12, "\x08\x02\x00\x00\x00", 5) != 0)
                return "not 8-bit RGB without interlace";
        } else if (memcmp(type, "IDAT", 4) == 0) {
            memcpy(parts->stream + parts->streamSize, type + 4, length);
            parts->streamSize += length;
        } else if (memcmp(type, "IEND", 4) == 0) {
            return parts->width > 0 && parts->height > 0 ? NULL : "no IHDR";
        }
        at += 12 + length;
    }
    return "no IEND";
}

static const char* ReadFileBytes(const char* path, BYTE** bytes, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (f == NULL)
        return "cannot open the file";
    fseek(f, 0, SEEK_END);
    *size = static_cast<size_t>(ftell(f));
    fseek(f, 0, SEEK_SET);
    *bytes = static_cast<BYTE*>(malloc(*size + 1));
    const bool read = fread(*bytes, 1, *size, f) == *size;
    fclose(f);
    return read ? NULL : "cannot read the file";
}

BOOL ReadPng(const char* path, ScreenImage* image, PngFacts* facts, char* error, size_t errorSize) {
    *image = ScreenImage();
    *facts = PngFacts();
    BYTE* file = NULL;
    PngParts parts = {};
    const char* failed = ReadFileBytes(path, &file, &facts->fileBytes);
    if (failed == NULL)
        failed = ReadChunks(file, facts->fileBytes, &parts);
    const size_t row = size_t(parts.width) * 3 + 1;
    Output out = {NULL, row * parts.height, 0};
    if (failed == NULL && parts.width * 3ull * parts.height > (1u << 28))
        failed = "a picture too large for a screen";
    if (failed == NULL) {
        out.data = static_cast<BYTE*>(malloc(out.size));
        failed = Inflate(parts.stream, parts.streamSize, &out, facts);
    }
    long badRow = -1;
    if (failed == NULL && (badRow = Unfilter(out.data, parts.width, parts.height, facts)) >= 0)
        failed = "a row with an unknown filter";
    if (failed == NULL) {
        image->width = int(parts.width);
        image->height = int(parts.height);
        image->rgb = static_cast<BYTE*>(malloc(size_t(parts.width) * 3 * parts.height));
        for (DWORD y = 0; y < parts.height; ++y)
            memcpy(image->rgb + y * (row - 1), out.data + y * row + 1, row - 1);
    }
    if (failed != NULL && badRow >= 0)
        snprintf(error, errorSize, "%s: %s, row %ld", path, failed, badRow);
    else if (failed != NULL)
        snprintf(error, errorSize, "%s: %s", path, failed);
    free(out.data);
    free(parts.stream);
    free(file);
    return failed == NULL;
}
