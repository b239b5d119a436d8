#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace e2e {

// Writes an 8-bit RGB image (rows top-down, 3 bytes a pixel) as an uncompressed PNG file.
void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint8_t> rgb);

}  // namespace e2e
