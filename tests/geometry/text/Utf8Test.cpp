/*
 * Decodes valid and malformed byte strings and compares the whole result, so both the number and
 * the position of the U+FFFD replacements count.
 */
#include "geometry/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    const struct {
        const char* name;
        // Some literals are split because a hex escape takes in every hex digit that follows: the
        // b after \x80 would become part of it.
        std::string utf8;
        // A malformed sequence gives one U+FFFD, not one per byte. Decoding resumes at the byte
        // that broke it off, so the A after a truncated sequence is kept.
        std::u32string expected;
    } kCases[] = {
        {"ascii", "DEZA 20/6 2012", U"DEZA 20/6 2012"},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {0xE9, 0x20AC, 0x1F600}},
        {"lone continuation byte",
         "a\x80"
         "b",
         {U'a', 0xFFFD, U'b'}},
        {"truncated sequence",
         "\xE2\x82"
         "A",
         {0xFFFD, U'A'}},
        {"truncated at the end", "A\xF0\x9F", {U'A', 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD}},
        {"invalid lead byte",
         "\xFF"
         "x",
         {0xFFFD, U'x'}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geometry::Utf8ToUtf32(c.utf8), c.expected);
    }
}

}  // namespace
