#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <glm/matrix.hpp>

#include "embedded/embedded_mirbo_render.h"
#include "render/RenderMath.h"
#include "render/Smoothing.h"
#include "scene/BaseSceneObject.h"
#include "scene/Camera.h"
#include "scene/Scene.h"

namespace render {

namespace {

// The one material of lit objects, and the light of the scene around it.
constexpr glm::vec3 kSceneAmbient{0.2f, 0.2f, 0.2f};
constexpr glm::vec3 kMaterialAmbient{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kMaterialDiffuse{0.8f, 0.8f, 0.8f};
constexpr glm::vec3 kMaterialSpecular{0.35f, 0.35f, 0.35f};
constexpr float kMaterialShininess = 32.0f;
// Outlines are drawn as plain lines, which a software renderer sets up at a fraction of a
// smoothed line's cost, and the shader gives each pixel its coverage.
// Two device pixels across the line's major axis reach every pixel whose centre lies within half
// a pixel of the edge, whatever its slope.
constexpr float kOutlineWidth = 2.0f;

}  // namespace

void Renderer::Initialize(GlFunctions& gl) {
    FMeshProgram.Create(gl, embedded::mesh_vert, embedded::mesh_frag, "lit mesh");
    FLineProgram.Create(gl, embedded::line_vert, embedded::line_frag, "line");
    FMeshUniforms = LookUpMeshUniforms(gl, FMeshProgram);
    FLineUniforms = {FLineProgram.Uniform(gl, "uModelViewProjection"),
                     FLineProgram.Uniform(gl, "uViewportSize"),
                     FLineProgram.Uniform(gl, "uDotPeriod")};
    const auto* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    FSmoothing = SmoothingFor(renderer != nullptr ? renderer : "");
    if (FSmoothing.smoothOutlines) {
        FOutlineProgram.Create(gl, WithDefinition(embedded::mesh_vert, "OUTLINE"),
                               WithDefinition(embedded::mesh_frag, "OUTLINE"), "outline");
        FOutlineUniforms = LookUpMeshUniforms(gl, FOutlineProgram);
    }
    if (FSmoothing.edgePass) {
        FEdgePass.Create(gl);  // its compilation costs a software renderer a tenth of a second
    }
    FGl = &gl;
}

void Renderer::Release() {
    if (FGl == nullptr) {
        return;
    }
    GlFunctions& gl = *FGl;
    FMeshProgram.Destroy(gl);
    FOutlineProgram.Destroy(gl);
    FLineProgram.Destroy(gl);
    FMeshes.Release(gl);
    FLines.Release(gl);
    FMultisample.Destroy(gl);
    FEdgePass.Destroy(gl);
    FGl = nullptr;
}

std::vector<std::string> Renderer::TakeFaults() {
    return std::exchange(FFaults, {});
}

void Renderer::Collect(scene::TGLBaseSceneObject& object) {
    try {
        object.CollectDrawing(FDrawList, FView);
    } catch (const std::exception& e) {
        // Each distinct fault once: two texts in the same missing font make one report.
        if (std::find(FFaults.begin(), FFaults.end(), e.what()) == FFaults.end()) {
            FFaults.emplace_back(e.what());
        }
    }
    for (std::size_t i = 0; i < object.Count(); ++i) {
        Collect(object.Children(i));
    }
}

void Renderer::Clear(const FrameTarget& target) {
    FGl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    ClearBound(target);
}

void Renderer::ClearBound(const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    // A target without area (a viewer squeezed to nothing) clears nothing; GL refuses a
    // negative viewport.
    gl.glViewport(0, 0, std::max(0, target.deviceWidth), std::max(0, target.deviceHeight));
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

    const float pixelRatio = target.logicalHeight > 0.0f
                                 ? static_cast<float>(target.deviceHeight) / target.logicalHeight
                                 : 1.0f;
    FView = {camera.ViewMatrix(), *projection,          camera.AbsolutePosition(),
             target.logicalWidth, target.logicalHeight, pixelRatio};
    Collect(camera.Scene()->Objects());

    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_BLEND);
    const glm::mat4 projectionMatrix = scene::ProjectionMatrix(*projection);
    DrawMeshes(projectionMatrix, target);
    if (FSmoothing.edgePass && !multisampled) {
        // Before the lines, which are smoothed already and would only blur.
        FEdgePass.Apply(gl, target.deviceWidth, target.deviceHeight, FMeshBoxes);
    }
    DrawLines(projectionMatrix, target);
    gl.glBindVertexArray(0);
    if (multisampled) {
        FMultisample.ResolveInto(gl, target.framebuffer);
    }
    // Letting go of this frame's geometry first frees the GPU copies of whatever has gone.
    FDrawList.Clear();
    FMeshes.ReleaseUnused(gl);
    FLines.ReleaseUnused(gl);
}

Renderer::MeshUniforms Renderer::LookUpMeshUniforms(GlFunctions& gl, const ShaderProgram& program) {
    const auto at = [&](const char* name) { return program.Uniform(gl, name); };
    return {at("uModelView"),        at("uProjection"),        at("uNormalMatrix"),
            at("uLightEyePosition"), at("uLightDiffuse"),      at("uLightConstAttenuation"),
            at("uSceneAmbient"),     at("uMaterialAmbient"),   at("uMaterialDiffuse"),
            at("uMaterialSpecular"), at("uMaterialShininess"), at("uViewportSize")};
}

void Renderer::UseLitProgram(const ShaderProgram& program, const MeshUniforms& u,
                             const glm::mat4& projection) {
    GlFunctions& gl = *FGl;
    gl.glUseProgram(program.Id());
    SetUniform(gl, u.projection, projection);
    // One light is all the scene uses: the first.
    const std::vector<scene::LightDraw>& lights = FDrawList.Lights();
    const scene::LightDraw light =
        lights.empty() ? scene::LightDraw{glm::vec3(0.0f), glm::vec3(0.0f), 1.0f} : lights.front();
    SetUniform(gl, u.lightEyePosition, glm::vec3(FView.view * glm::vec4(light.position, 1.0f)));
    SetUniform(gl, u.lightDiffuse, light.diffuse);
    SetUniform(gl, u.lightConstAttenuation, light.constAttenuation);
    SetUniform(gl, u.sceneAmbient, kSceneAmbient);
    SetUniform(gl, u.materialAmbient, kMaterialAmbient);
    SetUniform(gl, u.materialDiffuse, kMaterialDiffuse);
    SetUniform(gl, u.materialSpecular, kMaterialSpecular);
    SetUniform(gl, u.materialShininess, kMaterialShininess);
}

void Renderer::DrawMeshes(const glm::mat4& projection, const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    const MeshUniforms& u = FMeshUniforms;
    UseLitProgram(FMeshProgram, u, projection);

    // Where the meshes lie on screen is wanted only by the pass over the finished picture.
    const bool edgePass = FSmoothing.edgePass && FSmoothing.samples <= 1;
    FMeshBoxes.Clear();
    for (const scene::MeshDraw& item : FDrawList.Meshes()) {
        const glm::mat4 modelView = FView.view * item.model;
        SetUniform(gl, u.modelView, modelView);
        SetUniform(gl, u.normalMatrix, NormalMatrix(modelView));
        // A mirroring transform (a negative scale) turns counter-clockwise triangles clockwise:
        // their front must be the clockwise side for culling and lighting to keep telling
        // front from back.
        gl.glFrontFace(glm::determinant(glm::mat3(modelView)) < 0.0f ? GL_CW : GL_CCW);
        const GpuMesh& mesh = FMeshes.Get(gl, item.mesh);
        mesh.Draw(gl, item.faces);
        if (edgePass) {
            FMeshBoxes.Add(ScreenBox::Covering(projection * modelView, mesh.Low(), mesh.High(),
                                               target.deviceWidth, target.deviceHeight));
        }
    }
    gl.glFrontFace(GL_CCW);
    if (FSmoothing.smoothOutlines) {
        DrawOutlines(projection, target);
    }
}

// Lines along the meshes' outlines, lit like the surface beside them and smoothed by coverage:
// their outer half blends the surface's colour into what lies behind it, as a partly covered
// pixel would show. After every mesh, so that whatever lies behind an outline is already drawn.
void Renderer::DrawOutlines(const glm::mat4& projection, const FrameTarget& target) {
    GlFunctions& gl = *FGl;
    const MeshUniforms& u = FOutlineUniforms;
    UseLitProgram(FOutlineProgram, u, projection);
    SetUniform(
        gl, u.viewportSize,
        glm::vec2(static_cast<float>(target.deviceWidth), static_cast<float>(target.deviceHeight)));
    gl.glLineWidth(kOutlineWidth);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDepthMask(GL_FALSE);
    for (const scene::MeshDraw& item : FDrawList.Meshes()) {
        const glm::mat4 modelView = FView.view * item.model;
        SetUniform(gl, u.modelView, modelView);
        SetUniform(gl, u.normalMatrix, NormalMatrix(modelView));
        const glm::vec3 eye = glm::vec3(glm::inverse(modelView) * glm::vec4(0, 0, 0, 1));
        FMeshes.Get(gl, item.mesh).DrawOutline(gl, *item.mesh, eye);
    }
    gl.glDepthMask(GL_TRUE);
    gl.glDepthFunc(GL_LESS);
    gl.glDisable(GL_BLEND);
}

void Renderer::DrawLines(const glm::mat4& projection, const FrameTarget& target) {
    if (FDrawList.Lines().empty()) {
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
    const glm::mat4 viewProjection = projection * FView.view;
    for (const scene::LinesDraw& item : FDrawList.Lines()) {
        SetUniform(gl, FLineUniforms.modelViewProjection, viewProjection * item.model);
        FLines.Get(gl, item.lines).Draw(gl);
    }
    gl.glDisable(GL_LINE_SMOOTH);
    gl.glDisable(GL_BLEND);
}

}  // namespace render
