#pragma once

#include <stdexcept>

namespace geometry {

// A font could not be found, opened or read. The message names the font and the reason.
class FontError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace geometry
