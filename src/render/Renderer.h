#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "geometry/Mesh.h"
#include "render/EdgeSmoothingPass.h"
#include "render/GlFunctions.h"
#include "render/GpuCache.h"
#include "render/GpuLines.h"
#include "render/GpuMesh.h"
#include "render/MultisampleBuffer.h"
#include "render/ScreenBoxes.h"
#include "render/ShaderProgram.h"
#include "render/Smoothing.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"

namespace scene {
class TGLBaseSceneObject;
class TGLCamera;
}  // namespace scene

namespace render {

// Where a frame goes: the framebuffer's size in device pixels and the viewer's size in logical
// (96 dpi) pixels, which the projection and the line patterns are measured in.
struct FrameTarget {
    int deviceWidth = 0;
    int deviceHeight = 0;
    float logicalWidth = 0.0f;
    float logicalHeight = 0.0f;
    glm::vec3 clearColor{0.0f};
    GLuint framebuffer = 0;  // where the finished frame goes
};

// Draws a scene through a camera with OpenGL 3.3 core. All GL work of the program happens here;
// it sets every piece of GL state it relies on at the start of each frame. Each frame it asks
// every object of the scene what it shows (lights, lit meshes, line sets) and draws that, one
// drawing rule for each of those three; it knows no kind of object. Geometry is uploaded when it
// is first drawn and deleted from the GPU once its object has let go of it: objects that share
// geometry share its buffers.
class Renderer {
  public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads the fixed geometry into the current context. Throws.
    void Initialize(GlFunctions& gl);
    // Deletes every GL object; the context it was initialised in must be current.
    void Release();
    bool Initialized() const { return FGl != nullptr; }
    // Chosen for the context's renderer by Initialize.
    const Smoothing& ActiveSmoothing() const { return FSmoothing; }

    // Clears the target to its colour.
    void Clear(const FrameTarget& target);
    // Draws the camera's scene into the target, smoothed as the renderer's smoothing says.
    void Render(scene::TGLCamera& camera, const FrameTarget& target);

    // How many GPU copies of meshes and of line sets the renderer holds.
    struct GpuCopies {
        std::size_t meshes;
        std::size_t lineSets;
    };
    GpuCopies HeldGpuCopies() const { return {FMeshes.Size(), FLines.Size()}; }

    // Faults met while objects prepared what they show (a font that cannot be had), each
    // distinct fault once.
    std::vector<std::string> TakeFaults();

  private:
    void ClearBound(const FrameTarget& target);
    void Collect(scene::TGLBaseSceneObject& object);
    void DrawLines(const glm::mat4& projection, const FrameTarget& target);
    // Notes where on the target the meshes may cover.
    void DrawMeshes(const glm::mat4& projection, const FrameTarget& target);
    void DrawOutlines(const glm::mat4& projection, const FrameTarget& target);

    // Where the lit-mesh programs keep their uniforms; viewportSize is the outline program's.
    struct MeshUniforms {
        GLint modelView, projection, normalMatrix, lightEyePosition, lightDiffuse,
            lightConstAttenuation, sceneAmbient, materialAmbient, materialDiffuse, materialSpecular,
            materialShininess, viewportSize;
    };
    static MeshUniforms LookUpMeshUniforms(GlFunctions& gl, const ShaderProgram& program);
    // Makes the program of `u` current with this frame's projection, light and material.
    void UseLitProgram(const ShaderProgram& program, const MeshUniforms& u,
                       const glm::mat4& projection);

    GlFunctions* FGl = nullptr;
    ShaderProgram FMeshProgram;
    ShaderProgram FOutlineProgram;
    ShaderProgram FLineProgram;
    MeshUniforms FMeshUniforms{};
    MeshUniforms FOutlineUniforms{};
    struct LineUniforms {
        GLint modelViewProjection, viewportSize, dotPeriod;
    } FLineUniforms{};
    GpuCache<geometry::Mesh, GpuMesh> FMeshes;
    GpuCache<geometry::LineSet, GpuLines> FLines;
    Smoothing FSmoothing;
    MultisampleBuffer FMultisample;
    EdgeSmoothingPass FEdgePass;
    scene::DrawContext FView;
    scene::DrawList FDrawList;  // reused from frame to frame
    ScreenBoxes FMeshBoxes;     // where the meshes were drawn this frame
    std::vector<std::string> FFaults;
};

}  // namespace render
