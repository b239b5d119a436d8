/*
 * Holds captured pixels in one row-major vector, gives checked access to single pixels and
 * flattens them to RGB bytes for WritePng.
 */
#include "Screenshot.h"

#include <stdexcept>
#include <string>

#include "PngFile.h"

namespace e2e {

Screenshot::Screenshot(int width, int height, std::vector<Rgb> pixels)
    : FWidth(width), FHeight(height), FPixels(std::move(pixels)) {
    // Tests FPixels because the pixels parameter has already been moved from. A 0 x 0 picture
    // without pixels is accepted.
    if (width < 0 || height < 0 ||
        FPixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("screenshot size does not match its pixels");
    }
}

Rgb Screenshot::At(int x, int y) const {
    if (!Contains(x, y)) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside a " + std::to_string(FWidth) + " x " +
                                std::to_string(FHeight) + " screenshot");
    }
    // With a width of 10, pixel (3, 2) is at index 2 * 10 + 3 = 23.
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
                   static_cast<std::size_t>(x)];
}

// An empty screenshot makes WritePng throw std::invalid_argument.
void Screenshot::SavePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(FPixels.size() * 3);
    for (const Rgb& pixel : FPixels) {
        rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
    }
    WritePng(path, FWidth, FHeight, rgb);
}

}  // namespace e2e
