#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "geometry/Mesh.h"
#include "render/DrawState.h"
#include "render/GlFunctions.h"
#include "render/GpuCache.h"
#include "render/GpuLines.h"
#include "render/GpuMesh.h"
#include "render/GpuOutline.h"
#include "render/MultisampleBuffer.h"
#include "render/NormalMapTexture.h"
#include "render/Outline.h"
#include "render/OutlineTable.h"
#include "render/ShaderProgram.h"
#include "render/ShownTriangles.h"
#include "render/Smoothing.h"
#include "render/StillDraws.h"
#include "render/StillPicture.h"
#include "scene/DrawCollector.h"
#include "scene/DrawList.h"

namespace render {

// Where a frame goes: the viewer's size in logical (96 dpi) pixels, which the projection and the
// line patterns are measured in, with its device pixels per logical pixel, and the framebuffer's
// size in device pixels that follows from them.
struct FrameTarget {
    scene::ViewerSize viewer;
    int deviceWidth = 0;
    int deviceHeight = 0;
    glm::vec3 clearColor{0.0f};
    GLuint framebuffer = 0;  // where the finished frame goes

    static FrameTarget For(const scene::ViewerSize& viewer, glm::vec3 clearColor,
                           GLuint framebuffer);
};

// Draws prepared frames (scene::DrawList) with OpenGL 3.3 core; all GL work of the program
// happens here. It only draws: what a frame shows is collected before its first GL call, and what
// the renderer works out from it (the outlines its smoothing draws) before that call too. Each
// draw sets the state it needs as a whole (DrawState), so nothing depends on what another draw
// left behind. Geometry is uploaded when it is first drawn and deleted from the GPU once nothing
// holds it any more: objects that share geometry share its buffers. Every GL object it made goes
// with it, so it must be destroyed while its context is current.
class Renderer {
  public:
    // Compiles the shaders into the current context and chooses the smoothing: `wanted` if
    // given, else the one for the driver's kind, within what the driver offers. Throws.
    // Frames paint their still part from a picture kept of it unless `keepStillPart` is false.
    explicit Renderer(GlFunctions& gl, std::optional<Smoothing> wanted = std::nullopt,
                      bool keepStillPart = true);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const Smoothing& ActiveSmoothing() const { return FSmoothing; }

    // Clears the target to its colour.
    void Clear(const FrameTarget& target);
    // Draws the frame into the target, smoothed as the renderer's smoothing says.
    void Draw(const scene::DrawList& frame, const FrameTarget& target);
    // Deletes the GPU copies of geometry that nothing holds any more, and what was worked out from
    // that geometry; whether there were any copies.
    bool ReleaseUnused();

    // How many GPU copies of meshes and of line sets the renderer holds.
    struct GpuCopies {
        std::size_t meshes;
        std::size_t lineSets;
    };
    GpuCopies HeldGpuCopies() const { return {FMeshes.Size(), FLines.Size()}; }

    // How often frames painted their still part from a copy.
    struct StillPictureUse {
        std::uint64_t framesOverPicture = 0;
    };
    const StillPictureUse& StillPictureUsed() const { return FStillPictureUse; }

  private:
    void BeginFrame(const FrameTarget& target);
    void ClearBound(const FrameTarget& target);
    void DrawOverStillPicture(const scene::DrawList& frame, const FrameTarget& target);
    // The lit meshes of `draws` (indices into the frame's), then their outlines.
    void DrawSolids(const scene::DrawList& frame, std::span<const std::size_t> draws,
                    const FrameTarget& target);
    void DrawMeshes(const scene::DrawList& frame, std::span<const std::size_t> draws,
                    const FrameTarget& target);
    void DrawShownTriangles(const scene::DrawList& frame, const scene::MeshDraw& item,
                            const GpuMesh& mesh, const glm::mat4& modelView, DrawState state,
                            const FrameTarget& target);
    // Indices of a mesh's triangles, of its own index buffer (0) or another: those from `plain`
    // to `count` are of triangles across which the surface turns sharply.
    struct TriangleRun {
        GLuint indexBuffer;
        GLsizei plain, count;
    };
    void DrawTriangleRun(const scene::DrawList& frame, const GpuMesh& mesh,
                         const geometry::Mesh& source, TriangleRun run, DrawState state,
                         const glm::mat4& modelView);
    void DrawOutlines(const scene::DrawList& frame, std::span<const std::size_t> draws,
                      const FrameTarget& target);
    void DrawLines(const scene::DrawList& frame, const FrameTarget& target);

    // Where the lit-mesh programs keep their uniforms; viewportSize is the outline program's,
    // normalMapSquare the averaging one's.
    struct MeshUniforms {
        GLint modelView, projection, normalMatrix, lightEyePosition, lightDiffuse,
            lightConstAttenuation, sceneAmbient, materialAmbient, materialDiffuse, materialSpecular,
            materialShininess, viewportSize, normalMapSquare;
    };
    static MeshUniforms LookUpMeshUniforms(GlFunctions& gl, const ShaderProgram& program);
    // Sets the uniforms of the current lit program that are the same for a whole frame.
    void SetFrameUniforms(const MeshUniforms& u, const scene::DrawList& frame);
    void SetMaterial(const ShaderProgram& program, const MeshUniforms& u);
    void SetModelUniforms(const MeshUniforms& u, const glm::mat4& modelView);
    // Binds the normal map of a mesh that has one, and the one-texel stand-in otherwise.
    void UseNormalMap(const geometry::Mesh& mesh);

    GlFunctions& FGl;
    Smoothing FSmoothing;
    // Bound for meshes without a normal map (the shaders never read it for them). A texture of the
    // same kind as the maps keeps every lit draw in the same driver state: a software rasteriser
    // compiles its fragment code once for each such state, and without one it would compile the
    // mesh program twice in the first frame, for the texts and for the teapot.
    NormalMapTexture FNoNormalMap;
    ShaderProgram FMeshProgram;
    // The same, for the triangles across which the surface turns sharply: each pixel is shaded
    // as the average over its footprint on the surface.
    ShaderProgram FAveragingMeshProgram;
    ShaderProgram FOutlineProgram;
    ShaderProgram FLineProgram;
    MeshUniforms FMeshUniforms{};
    MeshUniforms FAveragingMeshUniforms{};
    MeshUniforms FOutlineUniforms{};
    struct LineUniforms {
        GLint modelViewProjection, viewportSize, dotPeriod;
    } FLineUniforms{};
    GlState FState;
    GpuCache<geometry::Mesh, GpuMesh> FMeshes;
    GpuCache<geometry::LineSet, GpuLines> FLines;
    OutlineTable FOutlineTable;
    GpuCache<Outline, GpuOutline> FOutlines;
    GpuCache<geometry::NormalMap, NormalMapTexture> FNormalMaps;
    GpuCache<geometry::Mesh, ShownTriangles> FShownTriangles;
    MultisampleBuffer FMultisample;
    bool FKeepStillPart;  // never for multisampled frames, drawn whole into a buffer of their own
    StillDraws FStillDraws;
    std::optional<StillPicture> FStillPicture;  // where frames keep their still part
    StillPictureUse FStillPictureUse;
};

}  // namespace render
