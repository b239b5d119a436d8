#pragma once

#include <array>
#include <cstddef>
#include <span>

#include <glm/vec3.hpp>

namespace geometry {

inline constexpr int kTeapotPatchCount = 32;
inline constexpr int kTeapotControlPointCount = 306;

// Control point indices of one bicubic Bezier patch, row by row: entry 4 * i + j is the control
// point in row i (the patch's u direction) and column j (its v direction).
using TeapotPatch = std::array<int, 16>;

// The classic teapot data: 32 patches indexing 306 control points, z up as in the original data,
// spout toward +x, handle toward -x. Patches 0-3 are the rim, 4-11 the body, 12-15 the handle,
// 16-19 the spout, 20-27 the lid and 28-31 the bottom.
std::span<const TeapotPatch> TeapotPatchIndices();
std::span<const glm::vec3> TeapotControlPoints();

inline constexpr std::size_t kFirstHandlePatch = 12;
inline constexpr std::size_t kFirstSpoutPatch = 16;
inline constexpr std::size_t kSpoutPatchCount = 4;
inline constexpr std::size_t kFirstLidPatch = 20;
inline constexpr std::size_t kLidPatchCount = 8;

// The teapot's connected pieces, in the order their triangles go in its meshes: the lid, the body
// (rim, body and bottom), the handle and the spout.
enum class TeapotPiece { Lid, Body, Handle, Spout };
inline constexpr std::size_t kTeapotPieceCount = 4;

inline TeapotPiece TeapotPieceOf(std::size_t patch) {
    if (patch >= kFirstLidPatch && patch < kFirstLidPatch + kLidPatchCount) {
        return TeapotPiece::Lid;
    }
    if (patch >= kFirstSpoutPatch && patch < kFirstSpoutPatch + kSpoutPatchCount) {
        return TeapotPiece::Spout;
    }
    return patch >= kFirstHandlePatch && patch < kFirstSpoutPatch ? TeapotPiece::Handle
                                                                  : TeapotPiece::Body;
}

}  // namespace geometry
