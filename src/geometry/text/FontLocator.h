#pragma once

#include <string>
#include <string_view>

#include "geometry/text/FontFace.h"

namespace geometry {

struct FontLocation {
    std::string filePath;
    int faceIndex = 0;
    std::string family;
};

// Asks the system's font configuration for a scalable face of the family and style. Throws
// FontError if the only candidates are the generic fallback faces every request ends up with.
FontLocation LocateFont(std::string_view family, FontStyle style);

}  // namespace geometry
