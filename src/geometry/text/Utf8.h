#pragma once

#include <string>
#include <string_view>

namespace geometry {

// Decodes UTF-8. Malformed, overlong or surrogate sequences become U+FFFD, one per bad byte
// sequence, so text from anywhere can be laid out.
std::u32string Utf8ToUtf32(std::string_view utf8);

}  // namespace geometry
