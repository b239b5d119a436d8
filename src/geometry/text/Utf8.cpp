/*
 * Decodes bytes from left to right: ASCII passes straight through, while other bytes are
 * classified by their high bits and gather their continuation bytes. Each turn of the loop
 * consumes at least one byte and appends exactly one character, so the result never has more
 * characters than the input has bytes.
 */
#include "geometry/text/Utf8.h"

namespace geometry {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

struct LeadByte {
    std::size_t length;  // of the whole sequence; 0 if the byte cannot start one
    char32_t bits;
    char32_t smallest;  // smaller values are overlong encodings
};

LeadByte Classify(unsigned char byte) {
    if ((byte & 0xE0u) == 0xC0u) {
        return {2, byte & 0x1Fu, 0x80};
    }
    if ((byte & 0xF0u) == 0xE0u) {
        return {3, byte & 0x0Fu, 0x800};
    }
    if ((byte & 0xF8u) == 0xF0u) {
        return {4, byte & 0x07u, 0x10000};
    }
    // Stray continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
    return {0, 0, 0};
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

bool IsScalarValue(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string text;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80u) {
            text.push_back(byte);
            ++i;
            continue;
        }
        const LeadByte lead = Classify(byte);
        if (lead.length == 0) {
            text.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t value = lead.bits;
        std::size_t next = i + 1;
        while (next < i + lead.length && next < utf8.size() &&
               IsContinuation(static_cast<unsigned char>(utf8[next]))) {
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
            value = (value << 6) | (static_cast<unsigned char>(utf8[next]) & 0x3Fu);
            ++next;
        }
        const bool complete = next == i + lead.length;
        text.push_back(complete && value >= lead.smallest && IsScalarValue(value) ? value
                                                                                  : kReplacement);
        // The byte that broke a sequence is decoded afresh: E2 41 gives U+FFFD, then 'A'.
        i = next;
    }
    return text;
}

}  // namespace geometry
