/*
 * Builds a complete PNG in memory and then writes it to disk in one go, with no compression
 * library involved. WritePng checks the dimensions against the pixel count, and the pixels then
 * pass through ScanLines, StoredZlib and AppendChunk, each step wrapping the bytes of the one
 * before. Two different checksums are used: Adler32 closes the zlib stream, while Crc32 closes
 * each PNG chunk.
 */
#include "PngFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace e2e {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Deflate "stored" blocks hold at most this many bytes each.
constexpr std::size_t kMaxStoredBlock = 65535;

// Works bit by bit with the reflected polynomial, so no lookup table is needed. The initial value
// and the final inversion cancel out for empty input, which gives 0.
std::uint32_t Crc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// Reducing both sums after each byte keeps them below 65521, so they cannot overflow and each fits
// its 16-bit half of the result. For the single byte 0x61, a and b both become 98, giving
// 0x00620062.
std::uint32_t Adler32(const Bytes& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void AppendBigEndian(Bytes& out, std::uint32_t value) {
    out.insert(out.end(),
               {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// The length field counts only data, whereas the CRC covers the type and data together; typed
// joins the two for that reason.
void AppendChunk(Bytes& out, std::string_view type, const Bytes& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    AppendBigEndian(out, Crc32(typed));
}

// Each row starts with filter type 0 (none).
Bytes ScanLines(int width, int height, std::span<const std::uint8_t> rgb) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    Bytes lines;
    lines.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        lines.push_back(0);
        const auto row = rgb.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        lines.insert(lines.end(), row.begin(), row.end());
    }
    return lines;
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes StoredZlib(const Bytes& data) {
    Bytes out{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty data still yields a final block. With 70000 bytes the
    // first block takes 65535 and is not last; the second takes the remaining 4465 and is.
    do {
        const std::size_t length = std::min(kMaxStoredBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(len & 0xFF),
                    static_cast<std::uint8_t>(len >> 8), static_cast<std::uint8_t>(nlen & 0xFF),
                    static_cast<std::uint8_t>(nlen >> 8)});
        const auto first = data.begin() + static_cast<std::ptrdiff_t>(offset);
        out.insert(out.end(), first, first + static_cast<std::ptrdiff_t>(length));
        offset += length;
    } while (offset < data.size());
    // The checksum is taken over the raw data, not over the block headers added above.
    AppendBigEndian(out, Adler32(data));
    return out;
}

Bytes Header(int width, int height) {
    Bytes header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, colour type 2 (RGB), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    return header;
}

}  // namespace

void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint8_t> rgb) {
    // The sign tests come first because a negative int would turn into a huge size_t. Passing this
    // check is what keeps each subspan in ScanLines within rgb.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        throw std::invalid_argument("PNG size does not match its pixels");
    }
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", Header(width, height));
    AppendChunk(file, "IDAT", StoredZlib(ScanLines(width, height, rgb)));
    AppendChunk(file, "IEND", {});
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(file.data()),
                 static_cast<std::streamsize>(file.size()));
    if (!stream) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace e2e
