// Micro-benchmarks of the work behind each frame and tick, and of what the program builds once.
// The main window is made but not shown; the offscreen frames draw its scene through the offscreen
// renderer's context.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <QOpenGLFramebufferObject>

#include "Main.h"
#include "geometry/MeshEdges.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMesh.h"
#include "offscreen/OffscreenRenderer.h"
#include "render/Renderer.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"
#include "scene/DummyCube.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"
#include "scene/TeapotLevels.h"
#include "ui/Application.h"

namespace {

// The scene's renderer in the offscreen renderer's context, drawing through its frame driver into
// a framebuffer of a chosen size, with the smoothing it chooses for the driver. With one pixel and
// the projection of a full-size view, every object is transformed, submitted and set up by the
// driver as in a real frame, but almost nothing is rasterised; with the view's size it is the
// whole frame except presenting it. Nothing is read back: a frame ends when the driver has
// finished it.
class FrameRig {
  public:
    FrameRig() { FRenderer.MakeCurrent(); }
    ~FrameRig() {
        FRenderer.MakeCurrent();
        FBuffer.reset();
        FKept.reset();
    }

    // One frame of a view of `width` x `height` logical pixels, into a framebuffer of that many
    // pixels or of one.
    void Frame(scene::TGLCamera& camera, int width, int height, bool onePixel) {
        render::FrameTarget target = render::FrameTarget::For(
            {static_cast<float>(width), static_cast<float>(height), 1.0f}, glm::vec3(0.0f), 0);
        if (onePixel) {  // the whole view's projection, into one pixel
            target.deviceWidth = 1;
            target.deviceHeight = 1;
        }
        UseBufferOfSize(QSize(target.deviceWidth, target.deviceHeight));
        target.framebuffer = FBuffer->handle();
        FRenderer.Draw(camera, target, [this] { FRenderer.Functions().glFinish(); });
    }

    // Colour and depth copied into the frame's buffer from another of its size, as a frame that
    // kept its still objects would begin.
    void CopyKeptPicture(int width, int height) {
        UseBufferOfSize(QSize(width, height));
        if (!FKept || FKept->size() != FBuffer->size()) {
            QOpenGLFramebufferObjectFormat bufferFormat;
            bufferFormat.setAttachment(QOpenGLFramebufferObject::Depth);
            FKept = std::make_unique<QOpenGLFramebufferObject>(FBuffer->size(), bufferFormat);
        }
        render::GlFunctions& gl = FRenderer.Functions();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, FKept->handle());
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FBuffer->handle());
        gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        gl.glFinish();
    }

  private:
    void UseBufferOfSize(QSize size) {
        if (FBuffer && FBuffer->size() == size) {
            return;
        }
        QOpenGLFramebufferObjectFormat bufferFormat;
        bufferFormat.setAttachment(QOpenGLFramebufferObject::Depth);
        FBuffer = std::make_unique<QOpenGLFramebufferObject>(size, bufferFormat);
        FBuffer->bind();
    }

    offscreen::OffscreenRenderer FRenderer;
    std::unique_ptr<QOpenGLFramebufferObject> FBuffer;
    std::unique_ptr<QOpenGLFramebufferObject> FKept;
};

void BM_ClockTick(benchmark::State& state) {
    fMain->CheckBox1->SetChecked(state.range(0) != 0);
    for ([[maybe_unused]] const auto& _ : state) {
        fMain->GLCadencer1->Progress();
    }
    fMain->CheckBox1->SetChecked(false);
}
BENCHMARK(BM_ClockTick)->ArgName("animate")->Arg(0)->Arg(1);

// The pitch alternates so that the camera stays clear of the poles, where pitching stops.
void BM_OrbitStep(benchmark::State& state) {
    float pitch = 1.0f;
    for ([[maybe_unused]] const auto& _ : state) {
        fMain->GLCamera1->MoveAroundTarget(pitch, 1.0f);
        pitch = -pitch;
    }
}
BENCHMARK(BM_OrbitStep);

void BM_ZoomStep(benchmark::State& state) {
    float ratio = 1.1f;
    for ([[maybe_unused]] const auto& _ : state) {
        fMain->GLCamera1->AdjustDistanceToTarget(ratio);
        ratio = 1.0f / ratio;
    }
}
BENCHMARK(BM_ZoomStep);

// Made on first use and kept, so that every run draws through the same warm context; released
// before the application goes.
std::unique_ptr<FrameRig> gRig;
std::string gRigFailure;

FrameRig* Rig() {
    if (!gRig && gRigFailure.empty()) {
        try {
            gRig = std::make_unique<FrameRig>();
        } catch (const std::exception& e) {
            gRigFailure = e.what();
        }
    }
    return gRig.get();
}

// The rig, or none with the benchmark marked as skipped.
FrameRig* RigOrSkip(benchmark::State& state) {
    FrameRig* rig = Rig();
    if (rig == nullptr) {
        state.SkipWithError(gRigFailure.c_str());
    }
    return rig;
}

// Frames of a view of w x h logical pixels into a framebuffer of one pixel (full: 0) or of the
// view's size (full: 1).
void BM_OffscreenFrame(benchmark::State& state) {
    FrameRig* rig = RigOrSkip(state);
    if (rig == nullptr) {
        return;
    }
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const bool full = state.range(2) != 0;
    const auto frame = [&] { rig->Frame(*fMain->GLCamera1, width, height, !full); };
    frame();  // the first frame builds the text meshes
    for ([[maybe_unused]] const auto& _ : state) {
        frame();
    }
}
BENCHMARK(BM_OffscreenFrame)
    ->ArgNames({"w", "h", "full"})
    ->Args({576, 426, 0})
    ->Args({576, 426, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1});

// Hides the cube, its axes and the texts (behind the camera) while it lives: what a frame would
// still draw if the still objects came from a kept picture.
class OnlyTheTeapots {
  public:
    OnlyTheTeapots() { Show(false); }
    ~OnlyTheTeapots() { Show(true); }

  private:
    static void Show(bool shown) {
        fMain->GLDummyCube1->SetVisibleAtRunTime(shown);
        fMain->GLDummyCube1->SetShowAxes(shown);
        fMain->GLSpaceText1->Position().SetCoordinate(2, shown ? -2.0f : 100.0f);
        fMain->GLSpaceText2->Position().SetCoordinate(2, shown ? -2.0f : 100.0f);
    }
};

// Whether keeping the still part of the picture would pay: the frame with only the moving teapot
// drawn over a copied picture (copy:1, teapot:1), its two parts alone, against the whole frame
// (BM_OffscreenFrame full:1).
void BM_KeptPictureFrame(benchmark::State& state) {
    FrameRig* rig = RigOrSkip(state);
    if (rig == nullptr) {
        return;
    }
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const bool copy = state.range(2) != 0;
    const bool teapot = state.range(3) != 0;
    OnlyTheTeapots only;
    for ([[maybe_unused]] const auto& _ : state) {
        if (copy) {
            rig->CopyKeptPicture(width, height);
        }
        if (teapot) {
            rig->Frame(*fMain->GLCamera1, width, height, false);
        }
    }
}
BENCHMARK(BM_KeptPictureFrame)
    ->ArgNames({"w", "h", "copy", "teapot"})
    ->Args({576, 426, 1, 0})
    ->Args({576, 426, 0, 1})
    ->Args({576, 426, 1, 1})
    ->Args({1920, 1080, 1, 0})
    ->Args({1920, 1080, 0, 1})
    ->Args({1920, 1080, 1, 1});

// The view of the main window's camera through its viewer as designed, `notches` wheel notches
// toward the cube, as the scene's objects see it; the camera is put back when it goes.
class WheeledView {
  public:
    explicit WheeledView(int notches) : FSaved(Camera().Position().AsVector3()) {
        Camera().AdjustDistanceToTarget(std::pow(kWheelStep, -static_cast<float>(notches)));
        const auto width = static_cast<float>(fMain->GLSceneViewer1->Width());
        const auto height = static_cast<float>(fMain->GLSceneViewer1->Height());
        FContext.view = Camera().ViewMatrix();
        FContext.projection = Camera().ProjectionFor(width, height).value();
        FContext.cameraPosition = Camera().AbsolutePosition();
        FContext.viewerHeight = height;
    }
    ~WheeledView() { Camera().Position().SetPoint(FSaved); }
    WheeledView(const WheeledView&) = delete;
    WheeledView& operator=(const WheeledView&) = delete;

    const scene::DrawContext& Context() const { return FContext; }

  private:
    static constexpr float kWheelStep = 1.1f;  // one notch, as the main window turns it
    static scene::TGLCamera& Camera() { return *fMain->GLCamera1; }

    glm::vec3 FSaved;
    scene::DrawContext FContext;
};

// The level of detail the first teapot draws in the view `notches` wheel notches toward the cube
// (0: as designed, 6: near), built from nothing (edges: 0), or the edges the renderer finds on it
// for its outline (edges: 1).
void BM_TeapotLevel(benchmark::State& state) {
    const WheeledView view(static_cast<int>(state.range(0)));
    const bool edges = state.range(1) != 0;
    const int level = geometry::TeapotLevelFor(
        scene::TeapotToleranceInView(fMain->GLTeapot1->AbsoluteMatrix(), view.Context()));
    const auto build = [level] {
        return geometry::BuildTeapotMesh(
            geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level)));
    };
    const geometry::Mesh mesh = build();
    for ([[maybe_unused]] const auto& _ : state) {
        if (edges) {
            benchmark::DoNotOptimize(geometry::MeshEdges(mesh));
        } else {
            benchmark::DoNotOptimize(build());
        }
    }
    state.counters["level"] = level;
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}
BENCHMARK(BM_TeapotLevel)
    ->ArgNames({"notches", "edges"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FontFace(benchmark::State& state) {
    for ([[maybe_unused]] const auto& _ : state) {
        geometry::FontFace face("Arial");
        benchmark::DoNotOptimize(face.UnitsPerEm());
    }
}
BENCHMARK(BM_FontFace)->Unit(benchmark::kMillisecond);

// Both texts of the scene at the levels the designed view gives them, as the first frame builds
// them (the font's face, timed above, is kept).
void BM_TextMeshes(benchmark::State& state) {
    const WheeledView view(0);
    scene::TGLSpaceText* const texts[] = {fMain->GLSpaceText1, fMain->GLSpaceText2};
    std::size_t triangles = 0;
    for ([[maybe_unused]] const auto& _ : state) {
        scene::DrawList list;
        for (scene::TGLSpaceText* text : texts) {
            text->SetExtrusion(text->Extrusion());  // what the letters are made from changed
            text->CollectDrawing(list, view.Context());
        }
        triangles = 0;
        for (const scene::MeshDraw& draw : list.Meshes()) {
            triangles += draw.mesh->TriangleCount();
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TextMeshes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ui::TApplication application(argc, argv);
    application.Initialize();
    application.SetExceptionReporter([](const std::string& message) {
        std::fprintf(stderr, "bench_micro: %s\n", message.c_str());
    });
    application.CreateForm(fMain);
    if (fMain == nullptr) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gRig.reset();
    return 0;
}
