#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/EdgeSmoothingPass.h"
#include "render/GlFunctions.h"
#include "render/GpuMesh.h"
#include "render/MultisampleBuffer.h"
#include "render/ShaderProgram.h"
#include "render/Smoothing.h"

namespace scene {
class TGLCamera;
class TGLSpaceText;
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
// it sets every piece of GL state it relies on at the start of each frame. Meshes are built and
// uploaded once; every teapot draws the same buffers.
class Renderer {
  public:
    Renderer();
    ~Renderer();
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

    // Faults met while preparing objects for drawing (a font that cannot be had), each distinct
    // fault once.
    std::vector<std::string> TakeFaults();

  private:
    struct Frame;
    class Collector;
    struct TextEntry {
        GpuMesh mesh;
        std::uint64_t version = 0;
    };

    void ClearBound(const FrameTarget& target);
    void DrawLines(const Frame& frame, const glm::mat4& projection, const FrameTarget& target);
    // Notes in the frame the pixels the meshes may cover.
    void DrawMeshes(Frame& frame, const glm::mat4& projection, const FrameTarget& target);
    const GpuMesh& TextMesh(scene::TGLSpaceText& text);

    GlFunctions* FGl = nullptr;
    ShaderProgram FMeshProgram;
    ShaderProgram FLineProgram;
    struct MeshUniforms {
        GLint modelView, projection, normalMatrix, lightEyePosition, lightDiffuse,
            lightConstAttenuation, sceneAmbient, materialAmbient, materialDiffuse, materialSpecular,
            materialShininess;
    } FMeshUniforms{};
    struct LineUniforms {
        GLint modelViewProjection, viewportSize, dotPeriod;
    } FLineUniforms{};
    GpuMesh FTeapot;
    GpuLines FCubeEdges;
    GpuLines FAxes;
    Smoothing FSmoothing;
    MultisampleBuffer FMultisample;
    EdgeSmoothingPass FEdgePass;
    std::unordered_map<const scene::TGLSpaceText*, TextEntry> FTexts;
    std::unique_ptr<Frame> FFrame;  // reused from frame to frame
    std::vector<std::string> FFaults;
};

}  // namespace render
