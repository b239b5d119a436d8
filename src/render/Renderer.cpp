#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "embedded/embedded_mirbo_render.h"
#include "geometry/teapot/TeapotMesh.h"
#include "render/RenderMath.h"
#include "render/ScreenBoxes.h"
#include "render/Smoothing.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"
#include "scene/SceneVisitor.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"

namespace render {

namespace {

// The one material of lit objects, and the light of the scene around it.
constexpr glm::vec3 kSceneAmbient{0.2f, 0.2f, 0.2f};
constexpr glm::vec3 kMaterialAmbient{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kMaterialDiffuse{0.8f, 0.8f, 0.8f};
constexpr glm::vec3 kMaterialSpecular{0.35f, 0.35f, 0.35f};
constexpr float kMaterialShininess = 32.0f;

const geometry::Mesh& TeapotModel() {
    static const geometry::Mesh mesh = geometry::BuildTeapotMesh();
    return mesh;
}

LineVertex Line(const glm::vec3& from, const glm::vec3& to, const glm::vec3& color, bool dotted) {
    return LineVertex{{from.x, from.y, from.z},
                      {color.x, color.y, color.z},
                      {to.x, to.y, to.z},
                      dotted ? 1.0f : 0.0f};
}

// The twelve edges of a cube of edge 1 centred on the origin.
std::vector<LineVertex> CubeEdgeLines() {
    std::vector<LineVertex> lines;
    const glm::vec3 white{1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 a{0.0f};
            a[u] = (corner & 1) ? 0.5f : -0.5f;
            a[v] = (corner & 2) ? 0.5f : -0.5f;
            a[axis] = -0.5f;
            glm::vec3 b = a;
            b[axis] = 0.5f;
            lines.push_back(Line(a, b, white, false));
            lines.push_back(Line(b, a, white, false));
        }
    }
    return lines;
}

// Three dotted unit half-axes each way from the origin: X red, Y green, Z blue, the negative
// halves at half brightness.
std::vector<LineVertex> AxisLines() {
    std::vector<LineVertex> lines;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 color{0.0f};
        color[axis] = 1.0f;
        glm::vec3 tip{0.0f};
        tip[axis] = 1.0f;
        const glm::vec3 origin{0.0f};
        lines.push_back(Line(origin, tip, color, true));
        lines.push_back(Line(tip, origin, color, true));
        lines.push_back(Line(origin, -tip, 0.5f * color, true));
        lines.push_back(Line(-tip, origin, 0.5f * color, true));
    }
    return lines;
}

}  // namespace

struct Renderer::Frame {
    struct Cube {
        glm::mat4 matrix;
        float size;
        bool edges;
        bool axes;
    };
    struct Text {
        scene::TGLSpaceText* object;
        glm::mat4 matrix;
    };
    glm::mat4 view{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float farPlane = 0.0f;
    bool hasLight = false;
    glm::vec3 lightPosition{0.0f};
    glm::vec3 lightDiffuse{0.0f};
    float lightConstAttenuation = 1.0f;
    std::vector<Cube> cubes;
    std::vector<glm::mat4> teapots;
    std::vector<Text> texts;
    ScreenBoxes meshBoxes;  // where the meshes were drawn

    void Clear() {
        hasLight = false;
        cubes.clear();
        teapots.clear();
        texts.clear();
    }
};

// Walks the scene once per frame and notes what is to be drawn where.
class Renderer::Collector : public scene::SceneVisitor {
  public:
    explicit Collector(Frame& frame) : FFrame(frame) {}

    void Walk(scene::TGLBaseSceneObject& object) {
        object.Accept(*this);
        for (std::size_t i = 0; i < object.Count(); ++i) {
            Walk(object.Children(i));
        }
    }

    void Visit(scene::TGLLightSource& light) override {
        if (FFrame.hasLight) {
            return;  // one light is all the scene uses
        }
        FFrame.hasLight = true;
        FFrame.lightPosition = light.AbsolutePosition();
        FFrame.lightDiffuse = light.Diffuse();
        FFrame.lightConstAttenuation = light.ConstAttenuation();
    }
    void Visit(scene::TGLDummyCube& cube) override {
        if (cube.VisibleAtRunTime() || cube.ShowAxes()) {
            FFrame.cubes.push_back(
                {cube.AbsoluteMatrix(), cube.CubeSize(), cube.VisibleAtRunTime(), cube.ShowAxes()});
        }
    }
    void Visit(scene::TGLTeapot& teapot) override {
        FFrame.teapots.push_back(teapot.AbsoluteMatrix());
    }
    void Visit(scene::TGLSpaceText& text) override {
        FFrame.texts.push_back({&text, text.AbsoluteMatrix()});
    }

  private:
    Frame& FFrame;
};

Renderer::Renderer() : FFrame(std::make_unique<Frame>()) {}

Renderer::~Renderer() = default;

void Renderer::Initialize(GlFunctions& gl) {
    FMeshProgram.Create(gl, embedded::mesh_vert, embedded::mesh_frag, "lit mesh");
    FLineProgram.Create(gl, embedded::line_vert, embedded::line_frag, "line");
    FEdgePass.Create(gl);
    const auto mesh = [&](const char* name) { return FMeshProgram.Uniform(gl, name); };
    FMeshUniforms = {
        mesh("uModelView"),        mesh("uProjection"),       mesh("uNormalMatrix"),
        mesh("uLightEyePosition"), mesh("uLightDiffuse"),     mesh("uLightConstAttenuation"),
        mesh("uSceneAmbient"),     mesh("uMaterialAmbient"),  mesh("uMaterialDiffuse"),
        mesh("uMaterialSpecular"), mesh("uMaterialShininess")};
    FLineUniforms = {FLineProgram.Uniform(gl, "uModelViewProjection"),
                     FLineProgram.Uniform(gl, "uViewportSize"),
                     FLineProgram.Uniform(gl, "uDotPeriod")};
    FTeapot.Upload(gl, TeapotModel());
    const std::vector<LineVertex> edges = CubeEdgeLines();
    FCubeEdges.Upload(gl, edges.data(), edges.size());
    const std::vector<LineVertex> axes = AxisLines();
    FAxes.Upload(gl, axes.data(), axes.size());
    const auto* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    FSmoothing = SmoothingFor(renderer != nullptr ? renderer : "");
    FGl = &gl;
}

void Renderer::Release() {
    if (FGl == nullptr) {
        return;
    }
    GlFunctions& gl = *FGl;
    FMeshProgram.Destroy(gl);
    FLineProgram.Destroy(gl);
    FTeapot.Destroy(gl);
    FCubeEdges.Destroy(gl);
    FAxes.Destroy(gl);
    FMultisample.Destroy(gl);
    FEdgePass.Destroy(gl);
    for (auto& [text, entry] : FTexts) {
        entry.mesh.Destroy(gl);
    }
    FTexts.clear();
    FGl = nullptr;
}

std::vector<std::string> Renderer::TakeFaults() {
    return std::exchange(FFaults, {});
}

const GpuMesh& Renderer::TextMesh(scene::TGLSpaceText& text) {
    TextEntry& entry = FTexts[&text];
    if (entry.version != text.MeshVersion()) {
        entry.version = text.MeshVersion();
        try {
            entry.mesh.Upload(*FGl, text.Mesh());
        } catch (const std::exception& e) {
            entry.mesh.Destroy(*FGl);
            // Each distinct fault once: two texts in the same missing font make one report.
            if (std::find(FFaults.begin(), FFaults.end(), e.what()) == FFaults.end()) {
                FFaults.emplace_back(e.what());
            }
        }
    }
    return entry.mesh;
}

void Renderer::Clear(const FrameTarget& target) {
    FGl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    ClearBound(target);
}

void Renderer::ClearBound(const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    gl.glViewport(0, 0, target.deviceWidth, target.deviceHeight);
    gl.glClearColor(target.clearColor.r, target.clearColor.g, target.clearColor.b, 1.0f);
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(scene::TGLCamera& camera, const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    const auto projection = camera.ProjectionFor(target.logicalWidth, target.logicalHeight);
    if (!projection || target.deviceWidth <= 0 || target.deviceHeight <= 0 ||
        camera.Scene() == nullptr) {
        Clear(target);
        return;
    }
    const bool multisampled = FSmoothing.samples > 1;
    if (multisampled) {
        FMultisample.Bind(gl, target.deviceWidth, target.deviceHeight, FSmoothing.samples);
    } else {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }
    ClearBound(target);

    FFrame->Clear();
    Collector(*FFrame).Walk(camera.Scene()->Objects());

    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_BLEND);
    const glm::mat4 projectionMatrix = scene::ProjectionMatrix(*projection);
    FFrame->view = camera.ViewMatrix();
    FFrame->farPlane = projection->farPlane;
    FFrame->cameraPosition = camera.AbsolutePosition();
    DrawMeshes(*FFrame, projectionMatrix, target);
    if (FSmoothing.edgePass && !multisampled) {
        // Before the lines, which are smoothed already and would only blur.
        FEdgePass.Apply(gl, target.deviceWidth, target.deviceHeight, FFrame->meshBoxes);
    }
    DrawLines(*FFrame, projectionMatrix, target);
    gl.glBindVertexArray(0);
    if (multisampled) {
        FMultisample.ResolveInto(gl, target.framebuffer);
    }
}

void Renderer::DrawMeshes(Frame& frame, const glm::mat4& projection, const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    const MeshUniforms& u = FMeshUniforms;
    gl.glUseProgram(FMeshProgram.Id());
    SetUniform(gl, u.projection, projection);
    const glm::vec3 lightEye = glm::vec3(frame.view * glm::vec4(frame.lightPosition, 1.0f));
    SetUniform(gl, u.lightEyePosition, lightEye);
    SetUniform(gl, u.lightDiffuse, frame.hasLight ? frame.lightDiffuse : glm::vec3(0.0f));
    SetUniform(gl, u.lightConstAttenuation, frame.lightConstAttenuation);
    SetUniform(gl, u.sceneAmbient, kSceneAmbient);
    SetUniform(gl, u.materialAmbient, kMaterialAmbient);
    SetUniform(gl, u.materialDiffuse, kMaterialDiffuse);
    SetUniform(gl, u.materialSpecular, kMaterialSpecular);
    SetUniform(gl, u.materialShininess, kMaterialShininess);

    frame.meshBoxes.Clear();
    const auto draw = [&](const glm::mat4& model, const GpuMesh& mesh) {
        if (mesh.Empty()) {
            return;
        }
        const glm::mat4 modelView = frame.view * model;
        SetUniform(gl, u.modelView, modelView);
        SetUniform(gl, u.normalMatrix, NormalMatrix(modelView));
        mesh.Draw(gl);
        frame.meshBoxes.Add(ScreenBox::Covering(projection * modelView, mesh.Low(), mesh.High(),
                                                target.deviceWidth, target.deviceHeight));
    };
    for (const glm::mat4& teapot : frame.teapots) {
        draw(teapot, FTeapot);
    }
    // The letters are closed solids, so their inside never shows; the teapot is open.
    gl.glEnable(GL_CULL_FACE);
    gl.glCullFace(GL_BACK);
    for (const Frame::Text& text : frame.texts) {
        draw(text.matrix, TextMesh(*text.object));
    }
    gl.glDisable(GL_CULL_FACE);
}

void Renderer::DrawLines(const Frame& frame, const glm::mat4& projection,
                         const FrameTarget& target) {
    if (frame.cubes.empty()) {
        return;
    }
    GlFunctions& gl = *FGl;
    const float pixelRatio = target.logicalWidth > 0.0f
                                 ? static_cast<float>(target.deviceWidth) / target.logicalWidth
                                 : 1.0f;
    gl.glUseProgram(FLineProgram.Id());
    SetUniform(
        gl, FLineUniforms.viewportSize,
        glm::vec2(static_cast<float>(target.deviceWidth), static_cast<float>(target.deviceHeight)));
    SetUniform(gl, FLineUniforms.dotPeriod, kDotPeriod * pixelRatio);
    if (FSmoothing.smoothLines) {
        // Coverage spreads a line over the pixels it touches; at one and a half pixels wide
        // every point of it covers at least three quarters of some pixel, so it stays bright.
        gl.glLineWidth(1.5f * pixelRatio);
        gl.glEnable(GL_LINE_SMOOTH);
        gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl.glLineWidth(std::max(1.0f, std::round(pixelRatio)));
    }
    const glm::mat4 viewProjection = projection * frame.view;
    for (const Frame::Cube& cube : frame.cubes) {
        if (cube.edges) {
            SetUniform(gl, FLineUniforms.modelViewProjection,
                       viewProjection * glm::scale(cube.matrix, glm::vec3(cube.size)));
            FCubeEdges.Draw(gl);
        }
        if (cube.axes) {
            // Long enough to leave the view volume on both sides wherever the camera is.
            const glm::vec3 origin = glm::vec3(cube.matrix[3]);
            const float reach = frame.farPlane + glm::distance(origin, frame.cameraPosition);
            SetUniform(gl, FLineUniforms.modelViewProjection,
                       viewProjection * glm::scale(cube.matrix, glm::vec3(reach)));
            FAxes.Draw(gl);
        }
    }
    gl.glDisable(GL_LINE_SMOOTH);
    gl.glDisable(GL_BLEND);
}

}  // namespace render
