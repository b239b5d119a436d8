#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

// The pixels of a rectangle of the screen, row by row from the top left.
class Screenshot {
  public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<Rgb> pixels);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FPixels.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    // Throws std::out_of_range outside the picture.
    Rgb At(int x, int y) const;

    bool operator==(const Screenshot&) const = default;

    void SavePng(const std::filesystem::path& path) const;

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<Rgb> FPixels;
};

}  // namespace e2e
