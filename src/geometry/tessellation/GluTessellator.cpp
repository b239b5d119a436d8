// The one file that uses the GLU tessellator: the GL headers stay out of every other file, and
// only what links this library links GLU.

#include <GL/glu.h>

#include <deque>
#include <memory>

#include "geometry/tessellation/Triangulation.h"

namespace geometry {

namespace {

// Fills contours by the nonzero rule with the GLU tessellator, as plain triangles.
class GluTessellator {
  public:
    std::optional<Triangulation> Tessellate(const Polygons& polygons);

  private:
    // The address of a TessVertex goes to GLU as the vertex's data and comes back in OnVertex(),
    // where index tells which point it is. It must therefore stay valid until gluTessEndPolygon()
    // returns.
    struct TessVertex {
        GLdouble coordinates[3];
        std::uint32_t index;
    };
    struct TessDeleter {
        void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
    };

    TessVertex* AddVertex(GLdouble x, GLdouble y);
    void RegisterCallbacks(GLUtesselator* tess);

    static GluTessellator& Self(void* self) { return *static_cast<GluTessellator*>(self); }
    static void GLAPIENTRY OnBegin(GLenum type, void* self);
    static void GLAPIENTRY OnVertex(void* vertex, void* self);
    static void GLAPIENTRY OnEdgeFlag(GLboolean flag, void* self);
    static void GLAPIENTRY OnCombine(GLdouble coordinates[3], void* neighbours[4],
                                     GLfloat weights[4], void** result, void* self);
    static void GLAPIENTRY OnError(GLenum error, void* self);

    std::deque<TessVertex> FVertices;  // a deque: the tessellator keeps pointers into it
    std::vector<std::uint32_t> FCorners;
    bool FFailed = false;
};

// GLU takes every callback as a parameterless function; the only casts live here.
template <typename Function>
_GLUfuncptr AsGluCallback(Function* function) {
    // GLU casts the pointer back to the signature that belongs to the callback's enum value. The
    // compiler cannot check this, so a function's parameters must match the _DATA value it is
    // registered under.
    return reinterpret_cast<void(GLAPIENTRY*)()>(function);
}

// The _DATA forms hand each callback the pointer given to gluTessBeginPolygon(), which is how
// these static functions reach their object through Self().
void GluTessellator::RegisterCallbacks(GLUtesselator* tess) {
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, AsGluCallback(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, AsGluCallback(&OnVertex));
    // Having an edge flag callback makes the tessellator emit separate triangles only.
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, AsGluCallback(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, AsGluCallback(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, AsGluCallback(&OnError));
}

std::optional<Triangulation> GluTessellator::Tessellate(const Polygons& polygons) {
    FVertices.clear();
    FCorners.clear();
    FFailed = false;
    const std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) {
        return std::nullopt;
    }
    RegisterCallbacks(tess.get());
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // Fixing the normal at +z makes the triangles come out counter-clockwise in x and y. Left
    // unset, GLU would derive a normal from the vertices, and clockwise contours could give
    // clockwise triangles.
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tess.get(), this);
    for (const std::vector<glm::vec2>& polygon : polygons) {
        gluTessBeginContour(tess.get());
        for (const glm::vec2& point : polygon) {
            TessVertex* vertex = AddVertex(point.x, point.y);
            gluTessVertex(tess.get(), vertex->coordinates, vertex);
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    // The callbacks have all run by now, so the flag and the count are final. The loop below reads
    // corners in threes and would run past the end if the count were not a multiple of three.
    if (FFailed || FCorners.size() % 3 != 0) {
        return std::nullopt;
    }

    Triangulation triangulation;
    for (const TessVertex& vertex : FVertices) {
        triangulation.points.emplace_back(vertex.coordinates[0], vertex.coordinates[1]);
    }
    for (std::size_t i = 0; i < FCorners.size(); i += 3) {
        triangulation.triangles.push_back({FCorners[i], FCorners[i + 1], FCorners[i + 2]});
    }
    return triangulation;
}

// The index is the size before the push, so it equals the vertex's position in FVertices and later
// in points.
GluTessellator::TessVertex* GluTessellator::AddVertex(GLdouble x, GLdouble y) {
    const auto index = static_cast<std::uint32_t>(FVertices.size());
    FVertices.push_back({{x, y, 0.0}, index});
    return &FVertices.back();
}

// Fans and strips share corners between triangles, which the flat list filled by OnVertex() cannot
// express. The failure is only noted here; Tessellate() acts on it at the end.
void GLAPIENTRY GluTessellator::OnBegin(GLenum type, void* self) {
    if (type != GL_TRIANGLES) {
        Self(self).FFailed = true;
    }
}

void GLAPIENTRY GluTessellator::OnVertex(void* vertex, void* self) {
    Self(self).FCorners.push_back(static_cast<TessVertex*>(vertex)->index);
}

void GLAPIENTRY GluTessellator::OnEdgeFlag(GLboolean, void*) {}

// Called where edges cross or vertices coincide. The new point takes the next free index: with two
// squares of four points each, the first crossing becomes point 8. Neighbours and weights go
// unused because a vertex carries nothing but its position.
void GLAPIENTRY GluTessellator::OnCombine(GLdouble coordinates[3], void* [4], GLfloat[4],
                                          void** result, void* self) {
    *result = Self(self).AddVertex(coordinates[0], coordinates[1]);
}

void GLAPIENTRY GluTessellator::OnError(GLenum, void* self) {
    Self(self).FFailed = true;
}

}  // namespace

std::optional<Triangulation> TessellateNonZero(const Polygons& polygons) {
    return GluTessellator().Tessellate(polygons);
}

}  // namespace geometry
