#pragma once

#include <glm/vec2.hpp>

#include "geometry/text/Outline.h"

namespace geometry {

// Turns an outline path made of lines and quadratic and cubic Bézier segments into closed
// polylines. Curves are subdivided until no piece strays from its chord by more than the
// tolerance; every point remembers whether the path has a corner there.
class OutlineFlattener {
  public:
    // 0.003 em keeps a glyph bowl of radius 0.35 em at about 15 degrees per segment: within half
    // a pixel of the true curve at about 150 pixels per em, as the title is shown, without
    // bloating the side walls with triangles the rasteriser pays for.
    static constexpr float kDefaultTolerance = 0.003f;
    // Joins whose tangents turn by more than this are corners even where a curve takes part.
    static constexpr float kSmoothJoinDegrees = 10.0f;

    explicit OutlineFlattener(float tolerance = kDefaultTolerance);

    // Starts a new contour, closing the current one.
    void MoveTo(glm::vec2 point);
    void LineTo(glm::vec2 point);
    void ConicTo(glm::vec2 control, glm::vec2 point);
    void CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point);

    // Closes the current contour and hands out everything flattened so far; the flattener is
    // empty afterwards. Contours that collapse to fewer than three points are left out.
    Outline Finish();

  private:
    enum class SegmentKind { kLine, kCurve };

    void BeginSegment(SegmentKind kind, glm::vec2 startTangent);
    void EndSegment(SegmentKind kind, glm::vec2 endTangent, glm::vec2 endPoint);
    void FlattenConic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, int depth);
    void FlattenCubic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, int depth);
    void AppendPoint(glm::vec2 position, bool corner);
    void CloseContour();
    bool IsCorner(SegmentKind before, glm::vec2 tangentBefore, SegmentKind after,
                  glm::vec2 tangentAfter) const;

    float FTolerance;
    Outline FOutline;
    Contour FContour;
    glm::vec2 FStart{0.0f};
    glm::vec2 FPen{0.0f};
    bool FHasSegment = false;
    SegmentKind FFirstKind = SegmentKind::kLine;
    glm::vec2 FFirstTangent{0.0f};
    SegmentKind FLastKind = SegmentKind::kLine;
    glm::vec2 FLastTangent{0.0f};
};

}  // namespace geometry
