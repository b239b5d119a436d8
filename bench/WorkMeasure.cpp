// The work of one frame at the view the program opens with, part by part: what it submits to
// OpenGL and what the rasteriser makes of it, as the driver counts it (primitives submitted and
// reaching the clipper, vertex- and fragment-shader invocations, samples passing the depth test),
// and how long the calling thread takes to issue the frame's calls against how long it then waits
// in glFinish for the rasteriser's threads.
//
//   work_measure [size=<width>x<height>] [frames=<n>]
//
// The frame is collected as the program collects it and drawn by the program's renderer into a
// framebuffer of the view's size. Each part is drawn alone from the frame's own draw list: the
// teapots' surfaces, the texts' surfaces, each again with their outlines (the outlines come after
// every surface, so the difference is theirs alone), the cube's edges with the axes, and the whole
// frame. The counts are of the view as it opens, and for the whole frame again as the teapot
// rolls (where the still texts are copied in, not drawn); the times are medians over `frames`
// frames of each part, the teapot rolling as with Animate on. Prints one line of key=value pairs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "Main.h"
#include "PipelineCounters.h"
#include "render/GlContext.h"
#include "render/Renderer.h"
#include "render/SurfaceFormat.h"
#include "scene/DrawCollector.h"
#include "scene/DrawList.h"
#include "ui/Application.h"

namespace {

constexpr const char* kStatisticsExtension = "GL_ARB_pipeline_statistics_query";

struct Arguments {
    int width = 576;
    int height = 426;
    int frames = 100;
    int notches = 0;   // wheel notches toward the cube before measuring
    int scaleUps = 0;  // clicks of Scale Up before them
};

Arguments ParseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        int width = 0, height = 0, frames = 0, notches = 0, scaleUps = 0;
        if (std::sscanf(argument.c_str(), "size=%dx%d", &width, &height) == 2 && width > 0 &&
            height > 0) {
            arguments.width = width;
            arguments.height = height;
        } else if (std::sscanf(argument.c_str(), "frames=%d", &frames) == 1 && frames > 0) {
            arguments.frames = frames;
        } else if (std::sscanf(argument.c_str(), "notches=%d", &notches) == 1 && notches >= 0) {
            arguments.notches = notches;
        } else if (std::sscanf(argument.c_str(), "scaleups=%d", &scaleUps) == 1 && scaleUps >= 0) {
            arguments.scaleUps = scaleUps;
        } else {
            throw std::invalid_argument(
                "cannot use '" + argument +
                "'; arguments: [size=<width>x<height>] [frames=<n>] [notches=<n>] "
                "[scaleups=<n>]");
        }
    }
    return arguments;
}

// Which of a frame's draws a part keeps.
struct Part {
    const char* name;
    bool teapots;
    bool texts;
    bool outlines;
    bool lines;
};

constexpr Part kParts[] = {
    {"frame", true, true, true, true},
    {"teapot", true, false, false, false},
    {"teapot_outlined", true, false, true, false},
    {"texts", false, true, false, false},
    {"texts_outlined", false, true, true, false},
    {"lines", false, false, false, true},
};

// The teapots are the meshes shaded from a normal map.
bool IsTeapot(const scene::MeshDraw& draw) {
    return draw.mesh->normalMap != nullptr;
}

void KeepPart(const scene::DrawList& frame, const Part& part, scene::DrawList& kept) {
    kept.Begin(frame.View());
    for (const scene::LightDraw& light : frame.Lights()) {
        kept.AddLight(light);
    }
    for (const scene::MeshDraw& draw : frame.Meshes()) {
        if (IsTeapot(draw) ? part.teapots : part.texts) {
            kept.AddMesh(draw.mesh, draw.model, draw.faces, draw.edges);
            kept.Meshes().back().key = draw.key;
            for (const scene::BackFaces& backFaces : frame.BackFacesOf(draw)) {
                kept.AddBackFaces(backFaces);
            }
        }
    }
    if (part.lines) {
        for (const scene::LinesDraw& draw : frame.Lines()) {
            kept.AddLines(draw.lines, draw.model);
        }
    }
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The calling thread's time for one frame: collecting its draw list, issuing its GL calls, and
// waiting in glFinish for the rasteriser.
struct FrameTimes {
    std::vector<double> collectMs;
    std::vector<double> submitMs;
    std::vector<double> finishMs;
};

// The program's renderer in an offscreen context, drawing the main window's camera view into a
// framebuffer of the view's size, with the smoothing it chooses for the driver.
class WorkRig {
  public:
    WorkRig(int width, int height) {
        FSurface.setFormat(render::ViewerSurfaceFormat());
        FSurface.create();
        if (!FContext.MakeCurrent(FSurface)) {
            throw std::runtime_error("the OpenGL context cannot be made current");
        }
        FRenderer = std::make_unique<render::Renderer>(FContext.Functions());
        // The same smoothing without the outlines, for the parts drawn without them.
        render::Smoothing plain = FRenderer->ActiveSmoothing();
        plain.smoothOutlines = false;
        FPlainRenderer = std::make_unique<render::Renderer>(FContext.Functions(), plain);
        FBuffer = std::make_unique<QOpenGLFramebufferObject>(QSize(width, height),
                                                             QOpenGLFramebufferObject::Depth);
        FTarget =
            render::FrameTarget::For({static_cast<float>(width), static_cast<float>(height), 1.0f},
                                     glm::vec3(0.0f), FBuffer->handle());
        if (FContext.Context().hasExtension(kStatisticsExtension)) {
            FCounters = std::make_unique<bench::PipelineCounters>(FContext.Functions());
        }
    }
    ~WorkRig() {
        FContext.MakeCurrent(FSurface);
        FPart.Clear();
        FCollector.Release();
        FCounters.reset();
        FBuffer.reset();
        FPlainRenderer.reset();
        FRenderer.reset();
        FContext.DoneCurrent();
    }
    WorkRig(const WorkRig&) = delete;
    WorkRig& operator=(const WorkRig&) = delete;

    bool Counts() const { return FCounters != nullptr; }
    std::string RendererName() {
        const auto* name =
            reinterpret_cast<const char*>(FContext.Functions().glGetString(GL_RENDERER));
        return name != nullptr ? name : "";
    }

    // The part of the camera's frame, counted; only where Counts().
    bench::PipelineCounts Count(scene::TGLCamera& camera, const Part& part) {
        KeepPart(Collect(camera), part, FPart);
        FCounters->Begin();
        RendererFor(part).Draw(FPart, FTarget);
        const bench::PipelineCounts counts = FCounters->End();
        Release();
        return counts;
    }

    // The part of the camera's frame, timed.
    void Time(scene::TGLCamera& camera, const Part& part, FrameTimes& times) {
        const auto collectStart = std::chrono::steady_clock::now();
        const scene::DrawList& frame = Collect(camera);
        times.collectMs.push_back(MillisecondsSince(collectStart));
        KeepPart(frame, part, FPart);
        const auto submitStart = std::chrono::steady_clock::now();
        RendererFor(part).Draw(FPart, FTarget);
        times.submitMs.push_back(MillisecondsSince(submitStart));
        const auto finishStart = std::chrono::steady_clock::now();
        FContext.Functions().glFinish();
        times.finishMs.push_back(MillisecondsSince(finishStart));
        Release();
    }

  private:
    render::Renderer& RendererFor(const Part& part) {
        return part.outlines ? *FRenderer : *FPlainRenderer;
    }
    const scene::DrawList& Collect(scene::TGLCamera& camera) {
        const scene::DrawList* frame = FCollector.Collect(camera, FTarget.viewer);
        if (frame == nullptr) {
            throw std::runtime_error("the camera shows no scene");
        }
        return *frame;
    }
    // As a frame of the program ends: its geometry let go, the GPU copies of what has gone freed.
    void Release() {
        FPart.Clear();
        FCollector.Release();
        FRenderer->ReleaseUnused();
        FPlainRenderer->ReleaseUnused();
    }

    QOffscreenSurface FSurface;
    render::GlContext FContext;
    std::unique_ptr<render::Renderer> FRenderer;
    std::unique_ptr<render::Renderer> FPlainRenderer;
    std::unique_ptr<QOpenGLFramebufferObject> FBuffer;
    std::unique_ptr<bench::PipelineCounters> FCounters;
    render::FrameTarget FTarget;
    scene::DrawCollector FCollector;
    scene::DrawList FPart;
};

std::string CountFields(const char* part, const bench::PipelineCounts& counts) {
    char fields[320];
    std::snprintf(fields, sizeof fields,
                  " %s_primitives=%llu %s_clipping_input=%llu %s_vertex_shader=%llu "
                  "%s_fragment_shader=%llu %s_samples=%llu",
                  part, static_cast<unsigned long long>(counts.primitivesSubmitted), part,
                  static_cast<unsigned long long>(counts.clippingInputPrimitives), part,
                  static_cast<unsigned long long>(counts.vertexShaderInvocations), part,
                  static_cast<unsigned long long>(counts.fragmentShaderInvocations), part,
                  static_cast<unsigned long long>(counts.samplesPassed));
    return fields;
}

std::string TimeFields(const char* part, const FrameTimes& times) {
    char fields[160];
    std::snprintf(fields, sizeof fields, " %s_collect_ms=%.4f %s_submit_ms=%.4f %s_finish_ms=%.4f",
                  part, Median(times.collectMs), part, Median(times.submitMs), part,
                  Median(times.finishMs));
    return fields;
}

std::string Measure(const Arguments& arguments) {
    WorkRig rig(arguments.width, arguments.height);
    scene::TGLCamera& camera = *fMain->GLCamera1;
    // As the wheel turned toward the user moves it, a notch at a time.
    for (int click = 0; click < arguments.scaleUps; ++click) {
        fMain->Button2Click(nullptr);
    }
    bool handled = false;
    for (int notch = 0; notch < arguments.notches; ++notch) {
        fMain->FormMouseWheel(nullptr, {}, -120, {}, handled);
    }
    std::string fields;
    if (rig.Counts()) {
        rig.Count(camera, kParts[0]);  // the first frame builds and uploads the meshes
        for (const Part& part : kParts) {
            fields += CountFields(part.name, rig.Count(camera, part));
        }
    }
    fMain->CheckBox1->SetChecked(true);
    for (const Part& part : kParts) {
        FrameTimes times;
        for (int frame = 0; frame < arguments.frames; ++frame) {
            fMain->GLCadencer1->Progress();
            rig.Time(camera, part, times);
        }
        fields += TimeFields(part.name, times);
    }
    if (rig.Counts()) {
        // A frame as the teapot rolls, after another: the texts, still, come from their copy.
        FrameTimes unused;
        fMain->GLCadencer1->Progress();
        rig.Time(camera, kParts[0], unused);
        fMain->GLCadencer1->Progress();
        fields += CountFields("frame_rolling", rig.Count(camera, kParts[0]));
    }
    char head[256];
    std::snprintf(head, sizeof head, "work_size=%dx%d frames=%d statistics=%d renderer=\"%s\"",
                  arguments.width, arguments.height, arguments.frames, rig.Counts() ? 1 : 0,
                  rig.RendererName().c_str());
    return head + fields;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    try {
        arguments = ParseArguments(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "work_measure: %s\n", e.what());
        return 1;
    }
    ui::TApplication application(argc, argv);
    application.Initialize();
    application.SetExceptionReporter([](const std::string& message) {
        std::fprintf(stderr, "work_measure: %s\n", message.c_str());
    });
    application.CreateForm(fMain);
    if (fMain == nullptr) {
        return 1;
    }
    try {
        std::printf("%s\n", Measure(arguments).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "work_measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
