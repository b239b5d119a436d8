#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "embedded/embedded_mirbo_render.h"
#include "render/RenderMath.h"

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

int MaxSamples(GlFunctions& gl) {
    GLint samples = 0;
    gl.glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return samples;
}

Smoothing ChooseSmoothing(GlFunctions& gl, std::optional<Smoothing> wanted) {
    const auto* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    return SmoothingFor(renderer != nullptr ? renderer : "", MaxSamples(gl), wanted);
}

// A mirroring transform (a negative scale) turns counter-clockwise triangles clockwise: their
// front must be the clockwise side for culling and lighting to keep telling front from back.
GLenum FrontFaceUnder(const glm::mat4& modelView) {
    return glm::determinant(glm::mat3(modelView)) < 0.0f ? GL_CW : GL_CCW;
}

// The device pixels of the target whose centres, or samples, may fall in the rectangle: a pixel
// more on every side, for the rounding of the points it was made from.
PixelRect PixelsHolding(const scene::ViewRect& rect, const FrameTarget& target) {
    const auto span = [](float low, float high, int pixels) {
        const float scale = 0.5f * static_cast<float>(pixels);
        const auto first = static_cast<int>(
            std::clamp(std::floor((low + 1.0f) * scale) - 1.0f, 0.0f, static_cast<float>(pixels)));
        const auto end = static_cast<int>(
            std::clamp(std::ceil((high + 1.0f) * scale) + 1.0f, 0.0f, static_cast<float>(pixels)));
        return std::pair{first, std::max(0, end - first)};
    };
    const auto [x, width] = span(rect.low.x, rect.high.x, target.deviceWidth);
    const auto [y, height] = span(rect.low.y, rect.high.y, target.deviceHeight);
    return {x, y, width, height};
}

glm::vec2 ViewportSize(const FrameTarget& target) {
    return {static_cast<float>(target.deviceWidth), static_cast<float>(target.deviceHeight)};
}

}  // namespace

FrameTarget FrameTarget::For(const scene::ViewerSize& viewer, glm::vec3 clearColor,
                             GLuint framebuffer) {
    FrameTarget target;
    target.viewer = viewer;
    target.deviceWidth = static_cast<int>(std::lround(viewer.width * viewer.pixelRatio));
    target.deviceHeight = static_cast<int>(std::lround(viewer.height * viewer.pixelRatio));
    target.clearColor = clearColor;
    target.framebuffer = framebuffer;
    return target;
}

Renderer::Renderer(GlFunctions& gl, std::optional<Smoothing> wanted)
    : FGl(gl), FSmoothing(ChooseSmoothing(gl, wanted)) {
    FMeshProgram = ShaderProgram(gl, embedded::mesh_vert, embedded::mesh_frag, "lit mesh");
    FMeshUniforms = LookUpMeshUniforms(gl, FMeshProgram);
    SetMaterial(FMeshProgram, FMeshUniforms);
    FLineProgram =
        ShaderProgram(gl, ComposeShader(embedded::line_vert, {embedded::window_transform_glsl}),
                      embedded::line_frag, "line");
    FLineUniforms = {FLineProgram.Uniform(gl, "uModelViewProjection"),
                     FLineProgram.Uniform(gl, "uViewportSize"),
                     FLineProgram.Uniform(gl, "uDotPeriod")};
    if (FSmoothing.smoothOutlines) {
        FOutlineProgram = ShaderProgram(
            gl, ComposeShader(embedded::mesh_vert, {embedded::window_transform_glsl}, {"OUTLINE"}),
            ComposeShader(embedded::mesh_frag, {}, {"OUTLINE"}), "outline");
        FOutlineUniforms = LookUpMeshUniforms(gl, FOutlineProgram);
        SetMaterial(FOutlineProgram, FOutlineUniforms);
    }
}

void Renderer::Clear(const FrameTarget& target) {
    FState.BeginFrame(FGl);
    FGl.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    ClearBound(target);
}

void Renderer::ClearBound(const FrameTarget& target) {
    // Depth writes on, no scissor: the whole target is cleared (the colour mask and the
    // rasterizer's discard are the frame's baseline).
    FState.Apply(FGl, DrawState{});
    // A target without area (a viewer squeezed to nothing) clears nothing; GL refuses a
    // negative viewport.
    FGl.glViewport(0, 0, std::max(0, target.deviceWidth), std::max(0, target.deviceHeight));
    FGl.glClearColor(target.clearColor.r, target.clearColor.g, target.clearColor.b, 1.0f);
    FGl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::BeginFrame(const FrameTarget& target) {
    FState.BeginFrame(FGl);
    if (FSmoothing.samples > 1) {
        FMultisample.Bind(FGl, target.deviceWidth, target.deviceHeight, FSmoothing.samples);
    } else {
        FGl.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }
    ClearBound(target);
}

void Renderer::Draw(const scene::DrawList& frame, const FrameTarget& target) {
    if (target.deviceWidth <= 0 || target.deviceHeight <= 0) {
        Clear(target);
        return;
    }
    if (FSmoothing.smoothOutlines) {
        FOutlineTable.Prepare(frame);
    }
    BeginFrame(target);
    DrawMeshes(frame, target);
    if (FSmoothing.smoothOutlines) {
        DrawOutlines(frame, target);
    }
    DrawLines(frame, target);
    FGl.glBindVertexArray(0);
    if (FSmoothing.samples > 1) {
        // The scissor holds back a blit as it does a draw: the whole picture is resolved.
        FState.Apply(FGl, DrawState{});
        FMultisample.ResolveInto(FGl, target.framebuffer);
    }
}

bool Renderer::ReleaseUnused() {
    FOutlineTable.ReleaseUnused();
    const std::size_t released = FMeshes.ReleaseUnused() + FLines.ReleaseUnused() +
                                 FOutlines.ReleaseUnused() + FNormalMaps.ReleaseUnused() +
                                 FShowingBackFaces.ReleaseUnused();
    return released > 0;
}

Renderer::MeshUniforms Renderer::LookUpMeshUniforms(GlFunctions& gl, const ShaderProgram& program) {
    const auto at = [&](const char* name) { return program.Uniform(gl, name); };
    return {at("uModelView"),        at("uProjection"),        at("uNormalMatrix"),
            at("uLightEyePosition"), at("uLightDiffuse"),      at("uLightConstAttenuation"),
            at("uSceneAmbient"),     at("uMaterialAmbient"),   at("uMaterialDiffuse"),
            at("uMaterialSpecular"), at("uMaterialShininess"), at("uViewportSize")};
}

void Renderer::SetFrameUniforms(const MeshUniforms& u, const scene::DrawList& frame) {
    const scene::DrawContext& view = frame.View();
    SetUniform(FGl, u.projection, scene::ProjectionMatrix(view.projection));
    // One light is all the scene uses: the first.
    const std::vector<scene::LightDraw>& lights = frame.Lights();
    const scene::LightDraw light =
        lights.empty() ? scene::LightDraw{glm::vec3(0.0f), glm::vec3(0.0f), 1.0f} : lights.front();
    SetUniform(FGl, u.lightEyePosition, glm::vec3(view.view * glm::vec4(light.position, 1.0f)));
    SetUniform(FGl, u.lightDiffuse, light.diffuse);
    SetUniform(FGl, u.lightConstAttenuation, light.constAttenuation);
}

// The material and the scene's ambient light never change: a program keeps them from the start.
void Renderer::SetMaterial(const ShaderProgram& program, const MeshUniforms& u) {
    FGl.glUseProgram(program.Id());
    SetUniform(FGl, u.sceneAmbient, kSceneAmbient);
    SetUniform(FGl, u.materialAmbient, kMaterialAmbient);
    SetUniform(FGl, u.materialDiffuse, kMaterialDiffuse);
    SetUniform(FGl, u.materialSpecular, kMaterialSpecular);
    SetUniform(FGl, u.materialShininess, kMaterialShininess);
}

void Renderer::UseNormalMap(const geometry::Mesh& mesh) {
    if (mesh.normalMap) {
        FNormalMaps.Get(FGl, mesh.normalMap).Bind(FGl);
    }
}

void Renderer::SetModelUniforms(const MeshUniforms& u, const glm::mat4& modelView) {
    SetUniform(FGl, u.modelView, modelView);
    SetUniform(FGl, u.normalMatrix, NormalMatrix(modelView));
}

void Renderer::DrawMeshes(const scene::DrawList& frame, const FrameTarget& target) {
    DrawState state;
    state.program = FMeshProgram.Id();
    FState.Apply(FGl, state);
    SetFrameUniforms(FMeshUniforms, frame);
    for (const scene::MeshDraw& item : frame.Meshes()) {
        const glm::mat4 modelView = frame.View().view * item.model;
        SetModelUniforms(FMeshUniforms, modelView);
        const GpuMesh& mesh = FMeshes.Get(FGl, item.mesh);
        UseNormalMap(*item.mesh);
        state.frontFace = FrontFaceUnder(modelView);
        // A software rasteriser sets up every triangle it is given: culling spares it half of
        // them, and the back faces that may show are drawn again only where they may.
        // Without its edges the outline's back faces cannot be found: both sides are drawn.
        const bool showingBack = item.faces == scene::Faces::FrontAndShowingBack && item.edges;
        const bool bothSides = item.faces == scene::Faces::BothSides ||
                               (item.faces == scene::Faces::FrontAndShowingBack && !item.edges);
        state.culling = bothSides ? Culling::None : Culling::BackFaces;
        FState.Apply(FGl, state);
        mesh.Draw(FGl, 0, mesh.IndexCount());
        if (showingBack) {
            DrawShowingBackFaces(item, frame.BackFacesOf(item), mesh,
                                 scene::ProjectionMatrix(frame.View().projection) * modelView,
                                 state, target);
        }
    }
}

// Drawn after the front of their mesh, back faces that lose to it in depth change nothing; the
// scissor spares the rasteriser the parts' outside their rectangles.
void Renderer::DrawShowingBackFaces(const scene::MeshDraw& item,
                                    std::span<const scene::BackFaces> parts, const GpuMesh& mesh,
                                    const glm::mat4& modelViewProjection, DrawState state,
                                    const FrameTarget& target) {
    FRects.clear();
    for (const scene::BackFaces& part : parts) {
        FRects.push_back(PixelsHolding(part.within, target));
    }
    ShowingBackFaces& showing = FShowingBackFaces.Get(FGl, item.mesh);
    showing.Find(FGl, *item.mesh, *item.edges, modelViewProjection, ViewportSize(target),
                 state.frontFace, parts, FRects);
    const auto draw = [&](ShowingBackFaces::Range range) {
        if (range.count > 0) {
            FState.Apply(FGl, state);
            mesh.DrawIndices(FGl, showing.IndexBuffer(), range.first, range.count);
        }
    };
    state.culling = Culling::FrontFaces;
    // A back face that ties a front face in depth wins: a drawing of both sides, in the mesh's
    // order, settles such ties (where pieces touch, on the line between the faces either side of
    // the outline) for the face drawn first, and in views all around the teapot that is the back.
    state.depthFunc = GL_LEQUAL;
    draw(showing.Outline());
    state.scissor = true;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        state.scissorBox = FRects[k];
        if (FRects[k].width > 0 && FRects[k].height > 0) {
            draw(showing.Part(k));
        }
    }
}

// Lines along the meshes' outlines, lit like the surface beside them and smoothed by coverage:
// their outer half blends the surface's colour into what lies behind it, as a partly covered
// pixel would show. After every mesh, so that whatever lies behind an outline is already drawn.
void Renderer::DrawOutlines(const scene::DrawList& frame, const FrameTarget& target) {
    DrawState state;
    state.program = FOutlineProgram.Id();
    state.depthFunc = GL_LEQUAL;
    state.depthWrite = false;
    state.blend = true;
    state.lineWidth = kOutlineWidth;
    FState.Apply(FGl, state);
    SetFrameUniforms(FOutlineUniforms, frame);
    SetUniform(FGl, FOutlineUniforms.viewportSize, ViewportSize(target));
    const std::vector<scene::MeshDraw>& draws = frame.Meshes();
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const glm::mat4 modelView = frame.View().view * draws[k].model;
        SetModelUniforms(FOutlineUniforms, modelView);
        UseNormalMap(*draws[k].mesh);
        const std::shared_ptr<const Outline>& outline = FOutlineTable.For(k);
        FOutlines.Get(FGl, outline).Draw(FGl, *outline);
    }
}

void Renderer::DrawLines(const scene::DrawList& frame, const FrameTarget& target) {
    if (frame.Lines().empty()) {
        return;
    }
    const float pixelRatio = target.viewer.pixelRatio;
    DrawState state;
    state.program = FLineProgram.Id();
    if (FSmoothing.smoothLines) {
        // Coverage spreads a line over the pixels it touches; at one and a half pixels wide
        // every point of it covers at least three quarters of some pixel, so it stays bright.
        state.lineWidth = 1.5f * pixelRatio;
        state.lineSmooth = true;
        state.blend = true;
    } else {
        state.lineWidth = std::max(1.0f, std::round(pixelRatio));
    }
    FState.Apply(FGl, state);
    SetUniform(FGl, FLineUniforms.viewportSize, ViewportSize(target));
    SetUniform(FGl, FLineUniforms.dotPeriod, kDotPeriod * pixelRatio);
    const glm::mat4 viewProjection =
        scene::ProjectionMatrix(frame.View().projection) * frame.View().view;
    for (const scene::LinesDraw& item : frame.Lines()) {
        SetUniform(FGl, FLineUniforms.modelViewProjection, viewProjection * item.model);
        FLines.Get(FGl, item.lines).Draw(FGl);
    }
}

}  // namespace render
