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

const geometry::NormalMap& OneTexelNormalMap() {
    static const geometry::NormalMap map{
        1, 1, [] { return std::vector<glm::vec3>{glm::vec3(0.0f, 0.0f, 1.0f)}; }};
    return map;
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

Renderer::Renderer(GlFunctions& gl, std::optional<Smoothing> wanted, bool keepStillPart)
    : FGl(gl),
      FSmoothing(ChooseSmoothing(gl, wanted)),
      FNoNormalMap(gl, OneTexelNormalMap()),
      FKeepStillPart(keepStillPart && FSmoothing.samples <= 1) {
    FMeshProgram = ShaderProgram(gl, embedded::mesh_vert, embedded::mesh_frag, "lit mesh");
    FMeshUniforms = LookUpMeshUniforms(gl, FMeshProgram);
    SetMaterial(FMeshProgram, FMeshUniforms);
    FAveragingMeshProgram =
        ShaderProgram(gl, embedded::mesh_vert, ComposeShader(embedded::mesh_frag, {}, {"AVERAGED"}),
                      "lit mesh, averaged over each pixel");
    FAveragingMeshUniforms = LookUpMeshUniforms(gl, FAveragingMeshProgram);
    SetMaterial(FAveragingMeshProgram, FAveragingMeshUniforms);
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
    // Made now, while the shader compiler is at hand.
    if (FKeepStillPart) {
        FStillPicture.emplace(gl);
    }
    // Every program the renderer draws with is linked: the compiler's memory can go.
    ReleaseShaderCompiler();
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
    FStillDraws.Sort(frame, {target.deviceWidth, target.deviceHeight}, target.clearColor);
    if (FKeepStillPart && FStillDraws.StillPartStandsApart()) {
        DrawOverStillPicture(frame, target);
    } else {
        BeginFrame(target);
        DrawSolids(frame, FStillDraws.All(), target);
    }
    DrawLines(frame, target);
    FGl.glBindVertexArray(0);
    if (FSmoothing.samples > 1) {
        FMultisample.ResolveInto(FGl, target.framebuffer);
    }
}

// The draws that stand still are painted in from a copy of what they drew, taken from the first
// frame that found them still; the others are drawn as always. Each kind reaches pixels the other
// does not, so the frame is the one drawn whole.
void Renderer::DrawOverStillPicture(const scene::DrawList& frame, const FrameTarget& target) {
    const PixelRect& rect = FStillDraws.StillPixels();
    BeginFrame(target);
    const glm::ivec2 viewport(target.deviceWidth, target.deviceHeight);
    if (FStillPicture->Shows(FStillDraws.Generation(), rect)) {
        FStillPicture->Paint(FGl, FState, viewport);
        ++FStillPictureUse.framesOverPicture;
    } else {
        DrawSolids(frame, FStillDraws.Still(), target);
        if (FStillPicture->Take(FGl, target.framebuffer, rect, FStillDraws.Generation())) {
            // Painted over what it was taken from: a rasteriser that blends in more precision
            // than the target keeps (softpipe) then blends what follows over the same colours in
            // this frame as in those after it.
            FStillPicture->Paint(FGl, FState, viewport);
        }
    }
    HandOverSubmitted(FGl);
    DrawSolids(frame, FStillDraws.Moving(), target);
}

void Renderer::DrawSolids(const scene::DrawList& frame, std::span<const std::size_t> draws,
                          const FrameTarget& target) {
    DrawMeshes(frame, draws, target);
    HandOverSubmitted(FGl);
    if (FSmoothing.smoothOutlines) {
        DrawOutlines(frame, draws, target);
    }
}

bool Renderer::ReleaseUnused() {
    FOutlineTable.ReleaseUnused();
    FStillDraws.ReleaseUnused();
    const std::size_t released = FMeshes.ReleaseUnused() + FLines.ReleaseUnused() +
                                 FOutlines.ReleaseUnused() + FNormalMaps.ReleaseUnused() +
                                 FShownTriangles.ReleaseUnused();
    return released > 0;
}

Renderer::MeshUniforms Renderer::LookUpMeshUniforms(GlFunctions& gl, const ShaderProgram& program) {
    const auto at = [&](const char* name) { return program.Uniform(gl, name); };
    return {at("uModelView"),        at("uProjection"),        at("uNormalMatrix"),
            at("uLightEyePosition"), at("uLightDiffuse"),      at("uLightConstAttenuation"),
            at("uSceneAmbient"),     at("uMaterialAmbient"),   at("uMaterialDiffuse"),
            at("uMaterialSpecular"), at("uMaterialShininess"), at("uViewportSize"),
            at("uNormalMapSquare")};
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
    } else {
        FNoNormalMap.Bind(FGl);
    }
}

void Renderer::SetModelUniforms(const MeshUniforms& u, const glm::mat4& modelView) {
    SetUniform(FGl, u.modelView, modelView);
    SetUniform(FGl, u.normalMatrix, NormalMatrix(modelView));
}

void Renderer::DrawMeshes(const scene::DrawList& frame, std::span<const std::size_t> draws,
                          const FrameTarget& target) {
    DrawState state;
    state.program = FMeshProgram.Id();
    FState.Apply(FGl, state);
    SetFrameUniforms(FMeshUniforms, frame);
    for (std::size_t k : draws) {
        const scene::MeshDraw& item = frame.Meshes()[k];
        const glm::mat4 modelView = frame.View().view * item.model;
        const GpuMesh& mesh = FMeshes.Get(FGl, item.mesh);
        UseNormalMap(*item.mesh);
        state.frontFace = FrontFaceUnder(modelView);
        // A software rasteriser sets up every triangle it is given: it is handed only those that
        // can show. Without its edges a mesh's outline is not known, and it is drawn whole.
        if (item.faces == scene::Faces::FrontAndShowingBack && item.edges) {
            DrawShownTriangles(frame, item, mesh, modelView, state, target);
            continue;
        }
        state.culling = item.faces == scene::Faces::FrontOnly ? Culling::BackFaces : Culling::None;
        DrawTriangleRun(frame, mesh, *item.mesh, {0, mesh.PlainIndexCount(), mesh.IndexCount()},
                        state, modelView);
    }
}

// Drawn from both sides, in the mesh's order, as the whole mesh would be.
void Renderer::DrawShownTriangles(const scene::DrawList& frame, const scene::MeshDraw& item,
                                  const GpuMesh& mesh, const glm::mat4& modelView, DrawState state,
                                  const FrameTarget& target) {
    state.culling = Culling::None;
    const std::span<const scene::BackFaces> parts = frame.BackFacesOf(item);
    if (BackShowsAlmostEverywhere(*item.mesh, parts)) {
        // Seen from so near that the near plane cuts it open across the view: the whole mesh,
        // which is the same picture.
        DrawTriangleRun(frame, mesh, *item.mesh, {0, mesh.PlainIndexCount(), mesh.IndexCount()},
                        state, modelView);
        return;
    }
    ShownTriangles& shown = FShownTriangles.Get(FGl, item.mesh);
    shown.Find(FGl, *item.mesh, *item.edges,
               scene::ProjectionMatrix(frame.View().projection) * modelView, ViewportSize(target),
               state.frontFace, parts, mesh.SharplyTurning());
    DrawTriangleRun(frame, mesh, *item.mesh,
                    {shown.IndexBuffer(), shown.PlainIndexCount(), shown.IndexCount()}, state,
                    modelView);
}

// The averaging program is given the frame's uniforms only where a draw needs it: most draws
// have no sharply turning triangles.
void Renderer::DrawTriangleRun(const scene::DrawList& frame, const GpuMesh& mesh,
                               const geometry::Mesh& source, TriangleRun run, DrawState state,
                               const glm::mat4& modelView) {
    const auto draw = [&](GLsizei first, GLsizei count) {
        if (run.indexBuffer == 0) {
            mesh.Draw(FGl, first, count);
        } else {
            mesh.DrawIndices(FGl, run.indexBuffer, first, count);
        }
    };
    state.program = FMeshProgram.Id();
    FState.Apply(FGl, state);
    SetModelUniforms(FMeshUniforms, modelView);
    draw(0, run.plain);
    if (run.count > run.plain && source.normalMap) {
        state.program = FAveragingMeshProgram.Id();
        FState.Apply(FGl, state);
        SetFrameUniforms(FAveragingMeshUniforms, frame);
        SetModelUniforms(FAveragingMeshUniforms, modelView);
        const geometry::NormalMap& map = *source.normalMap;
        const int side = map.squareSize;
        SetUniform(FGl, FAveragingMeshUniforms.normalMapSquare,
                   glm::vec2(static_cast<float>(side > 0 ? side : map.width),
                             static_cast<float>(side > 0 ? side : map.height)));
        draw(run.plain, run.count - run.plain);
    }
}

// Lines along the meshes' outlines, lit like the surface beside them and smoothed by coverage:
// their outer half blends the surface's colour into what lies behind it, as a partly covered
// pixel would show. After every mesh, so that whatever lies behind an outline is already drawn.
void Renderer::DrawOutlines(const scene::DrawList& frame, std::span<const std::size_t> draws,
                            const FrameTarget& target) {
    DrawState state;
    state.program = FOutlineProgram.Id();
    state.depthFunc = GL_LEQUAL;
    state.depthWrite = false;
    state.blend = true;
    state.lineWidth = kOutlineWidth;
    FState.Apply(FGl, state);
    SetFrameUniforms(FOutlineUniforms, frame);
    SetUniform(FGl, FOutlineUniforms.viewportSize, ViewportSize(target));
    for (std::size_t k : draws) {
        const scene::MeshDraw& item = frame.Meshes()[k];
        const glm::mat4 modelView = frame.View().view * item.model;
        SetModelUniforms(FOutlineUniforms, modelView);
        UseNormalMap(*item.mesh);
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
