// The whole program as it runs, with the window sized so that the 3D view is the requested size.
// mode=frames, the animation on: frames presented by the viewer, the process's CPU time per frame,
// the time to the first frame and the peak memory. mode=rest, the animation off and no input: the
// share of one core the process uses and the main thread's wake-ups. mode=latency: the time from
// real pointer input to the end of the frame that shows it. mode=tour: the resident set before
// and after a tour of zooming and scaling, and the time from each step to the frame that draws
// the level of detail it wants; with animate=1, also the gaps between presented frames through
// the tour and, before it, over the measured seconds of rolling alone.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include "BenchOptions.h"
#include "FrameGaps.h"
#include "InputDriver.h"
#include "LatencyProbe.h"
#include "Main.h"
#include "ProcessStats.h"
#include "render/Smoothing.h"
#include "ui/Application.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr int kPanelHeight = 41;  // the button panel below the view

// Called right after a swap, while the viewer's context is still current.
std::string CurrentRenderer() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) {
        return "";
    }
    const auto* renderer =
        reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    return renderer != nullptr ? renderer : "";
}

// smoothing=auto leaves the choice to the renderer, as the program ships.
std::optional<render::Smoothing> ParseSmoothing(const std::string& choice) {
    if (choice == "auto") {
        return std::nullopt;
    }
    render::Smoothing smoothing;
    std::string rest = choice;
    if (rest.ends_with("+outlines")) {
        smoothing.smoothOutlines = true;
        rest.resize(rest.size() - 9);
    }
    if (rest.ends_with("+lines")) {
        smoothing.smoothLines = true;
        rest.resize(rest.size() - 6);
    }
    if (rest == "lines") {
        smoothing.smoothLines = true;
    } else if (rest.starts_with("msaa")) {
        smoothing.samples = std::stoi(rest.substr(4));
    } else if (rest != "none") {
        throw std::invalid_argument("unknown smoothing '" + choice + "'");
    }
    return smoothing;
}

// Quits the loop; never from inside a paint, so from a zero-timer.
void Quit() {
    QTimer::singleShot(0, [] { ui::Application->Terminate(); });
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// The median, the 99th percentile and the largest of `values`, as fields named after `name`.
std::string SpreadFields(const char* name, const std::vector<double>& values) {
    char fields[160];
    std::snprintf(fields, sizeof fields, " %s_median_ms=%.3f %s_p99_ms=%.3f %s_max_ms=%.3f", name,
                  Percentile(values, 0.5), name, Percentile(values, 0.99), name,
                  Percentile(values, 1.0));
    return fields;
}

// Whether the frame just presented drew the scene's teapot and texts at the levels of detail its
// view wanted.
bool DetailShown() {
    const auto shown = [](const auto& object) {
        return object.LevelWanted() == object.LevelDrawn();
    };
    return shown(*fMain->GLTeapot1) && shown(*fMain->GLSpaceText1) && shown(*fMain->GLSpaceText2);
}

// What the modes add to the result line.
struct Extra {
    std::string fields;
    bool failed = false;
};

// The clocks and the frame count at one moment, to measure from.
struct Snapshot {
    double wall = 0.0;
    double cpu = 0.0;
    std::uint64_t frames = 0;
};

Snapshot TakeSnapshot(const viewer::ViewerWindow& viewer) {
    return {bench::WallSeconds(), bench::ProcessCpuSeconds(), viewer.FramesPresented()};
}

// Wall time, CPU time and frames from `start` to now.
void MeasureSince(const Snapshot& start, const viewer::ViewerWindow& viewer,
                  bench::FrameMeasurement& measurement) {
    measurement.seconds = bench::WallSeconds() - start.wall;
    measurement.cpuSeconds = bench::ProcessCpuSeconds() - start.cpu;
    measurement.frames = viewer.FramesPresented() - start.frames;
}

int WarmupMs(const bench::BenchOptions& options) {
    return static_cast<int>(options.meter.warmupSeconds * 1000.0);
}

// Animate off, nothing happening: after the warm-up, over the measured seconds, the CPU the
// process uses as a share of one core, and how often its main thread wakes up.
void MeasureRest(const bench::BenchOptions& options, viewer::ViewerWindow& viewer, Extra& extra,
                 bench::FrameMeasurement& measurement) {
    struct Start {
        Snapshot snapshot;
        bench::ContextSwitches switches;
    };
    const auto start = std::make_shared<Start>();
    const int warmupMs = WarmupMs(options);
    const int measureMs = static_cast<int>(options.meter.measureSeconds * 1000.0);
    QTimer::singleShot(warmupMs, [=, &viewer, &extra, &measurement] {
        *start = {TakeSnapshot(viewer), bench::MainThreadContextSwitches()};
        QTimer::singleShot(measureMs, [=, &viewer, &extra, &measurement] {
            const bench::ContextSwitches switches = bench::MainThreadContextSwitches();
            MeasureSince(start->snapshot, viewer, measurement);
            const double seconds = measurement.seconds;
            char fields[160];
            std::snprintf(
                fields, sizeof fields,
                " rest_cores=%.5f wakeups_per_s=%.2f involuntary_per_s=%.2f rest_frames=%llu",
                measurement.cpuSeconds / seconds,
                static_cast<double>(switches.voluntary - start->switches.voluntary) / seconds,
                static_cast<double>(switches.involuntary - start->switches.involuntary) / seconds,
                static_cast<unsigned long long>(measurement.frames));
            extra.fields = fields;
            Quit();
        });
    });
}

// What drives a measurement with real input: when it starts (from the first frame), the script,
// the objects its events arrive at, and what is noted when the input starts and once the last
// event has been shown (the fields).
struct DrivenInput {
    int startAfterMs = 0;
    QPoint start;
    std::vector<bench::InputStep> steps;
    std::vector<QObject*> watched;
    std::function<void()> atStart;
    std::function<std::string()> atEnd;
};

// Sends the script when the input is due and ends the run once every event has been shown.
void DriveInput(viewer::ViewerWindow& viewer, Extra& extra, DrivenInput input,
                std::unique_ptr<bench::InputDriver>& driver,
                std::unique_ptr<bench::LatencyProbe>& probe) {
    driver = std::make_unique<bench::InputDriver>(input.start.x(), input.start.y(),
                                                  std::move(input.steps));
    probe = std::make_unique<bench::LatencyProbe>(*driver);
    for (QObject* object : input.watched) {
        object->installEventFilter(probe.get());
    }
    auto* watch = new QTimer(&viewer);
    QObject::connect(watch, &QTimer::timeout, [=, &extra, &driver, &probe] {
        if (!driver->Failure().empty()) {
            std::fprintf(stderr, "bench_program: %s\n", driver->Failure().c_str());
            extra.failed = true;
        } else if (probe->Done()) {
            extra.fields = input.atEnd();
            extra.failed = extra.fields.empty();
        } else {
            return;
        }
        watch->stop();
        Quit();
    });
    QTimer::singleShot(input.startAfterMs, [=, &driver] {
        input.atStart();
        driver->Start();
        watch->start(20);
    });
}

QPoint ViewCentre(const viewer::ViewerWindow& viewer) {
    return viewer.mapToGlobal(QPoint(viewer.width() / 2, viewer.height() / 2));
}

// Drag moves of 3 pixels alternating right and back, then wheel notches alternating away and
// toward, as many of each.
std::vector<bench::InputStep> LatencyScript(QPoint centre, int eventsPerKind) {
    constexpr int kDragStep = 3;
    using Kind = bench::InputStep::Kind;
    std::vector<bench::InputStep> steps;
    for (int i = 0; i < eventsPerKind; ++i) {
        const int x = centre.x() + (i % 2 == 0 ? kDragStep : 0);
        steps.push_back({Kind::DragMove, x, centre.y()});
    }
    for (int i = 0; i < eventsPerKind; ++i) {
        steps.push_back({i % 2 == 0 ? Kind::WheelAway : Kind::WheelToward, centre.x(), centre.y()});
    }
    return steps;
}

// Input to the end of the frame that shows it, for drag moves and wheel notches.
void MeasureLatency(const bench::BenchOptions& options, viewer::ViewerWindow& viewer, Extra& extra,
                    bench::FrameMeasurement& measurement,
                    std::unique_ptr<bench::InputDriver>& driver,
                    std::unique_ptr<bench::LatencyProbe>& probe) {
    const auto start = std::make_shared<Snapshot>();
    DrivenInput input;
    input.startAfterMs = WarmupMs(options);
    input.start = ViewCentre(viewer);
    input.steps = LatencyScript(input.start, options.events);
    input.watched = {&viewer};
    input.atStart = [=, &viewer] { *start = TakeSnapshot(viewer); };
    input.atEnd = [=, &viewer, &measurement, &probe] {
        MeasureSince(*start, viewer, measurement);
        const std::vector<double>& sent = probe->SendToFrame();
        const std::vector<double>& arrived = probe->ArrivalToFrame();
        char fields[256];
        std::snprintf(fields, sizeof fields,
                      " latency_median_ms=%.3f latency_p99_ms=%.3f arrival_median_ms=%.3f "
                      "arrival_p99_ms=%.3f server_median_ms=%.1f events=%zu",
                      Percentile(sent, 0.5), Percentile(sent, 0.99), Percentile(arrived, 0.5),
                      Percentile(arrived, 0.99), Percentile(probe->ServerToFrame(), 0.5),
                      sent.size());
        return std::string(fields);
    };
    DriveInput(viewer, extra, std::move(input), driver, probe);
}

// The zoom tour: wheel notches toward (nearer) and away (farther) and clicks of Scale Up and
// Scale Dn that end at the view and teapot it began with.
std::vector<bench::InputStep> TourScript(QPoint centre, QPoint scaleUp, QPoint scaleDown) {
    using Kind = bench::InputStep::Kind;
    std::vector<bench::InputStep> steps;
    const auto add = [&](int count, Kind kind, QPoint at) {
        for (int i = 0; i < count; ++i) {
            steps.push_back({kind, at.x(), at.y()});
        }
    };
    add(12, Kind::WheelToward, centre);
    add(3, Kind::Click, scaleUp);
    add(30, Kind::WheelToward, centre);
    add(70, Kind::WheelAway, centre);
    add(28, Kind::WheelToward, centre);
    add(3, Kind::Click, scaleDown);
    return steps;
}

float TeapotScale() {
    return fMain->GLTeapot1->Scale().GetCoordinate(0);
}

QPoint ControlCentre(const ui::TControl& control) {
    const QWidget& widget = *control.Widget();
    return widget.mapToGlobal(widget.rect().center());
}

// The resident set at the start of the zoom tour and after it, and the time from each step to
// the frame that draws the level of detail it wants. Animating, the tour starts after the
// measured seconds of rolling alone, and the gaps between frames are noted over both. The run
// fails when the tour did not end at the camera distance and teapot scale it began with.
void MeasureTour(const bench::BenchOptions& options, viewer::ViewerWindow& viewer, Extra& extra,
                 bench::FrameGaps& gaps, std::unique_ptr<bench::InputDriver>& driver,
                 std::unique_ptr<bench::LatencyProbe>& probe) {
    struct Start {
        std::int64_t residentKb = 0;
        float distance = 0.0f;
        float scale = 0.0f;
        std::vector<double> rollingGaps;
    };
    const auto start = std::make_shared<Start>();
    const bool rolling = options.animate;
    DrivenInput input;
    input.startAfterMs = WarmupMs(options);
    if (rolling) {
        QTimer::singleShot(input.startAfterMs, [&gaps] { gaps.Start(); });
        input.startAfterMs += static_cast<int>(options.meter.measureSeconds * 1000.0);
    }
    input.start = ViewCentre(viewer);
    input.steps =
        TourScript(input.start, ControlCentre(*fMain->Button2), ControlCentre(*fMain->Button3));
    input.watched = {&viewer, fMain->Button2->Widget(), fMain->Button3->Widget()};
    const std::size_t steps = input.steps.size();
    input.atStart = [=, &gaps] {
        *start = {bench::ResidentKb(), fMain->GLCamera1->DistanceToTarget(), TeapotScale(),
                  gaps.Take()};
        if (rolling) {
            gaps.Start();
        }
    };
    input.atEnd = [=, &gaps, &probe] {
        const std::int64_t residentKb = bench::ResidentKb();
        const std::vector<double> tourGaps = gaps.Take();
        const float distance = fMain->GLCamera1->DistanceToTarget();
        const float scale = TeapotScale();
        constexpr float kTolerance = 1e-3f;  // float rounding over 140 zoom steps
        if (std::abs(distance / start->distance - 1.0f) > kTolerance ||
            std::abs(scale / start->scale - 1.0f) > kTolerance) {
            std::fprintf(stderr,
                         "bench_program: the tour ended at distance %g and teapot scale %g, "
                         "not at %g and %g\n",
                         distance, scale, start->distance, start->scale);
            return std::string();
        }
        const std::vector<int>& frames = probe->FramesToDetail();
        char fields[200];
        std::snprintf(fields, sizeof fields,
                      " rss_start_kb=%lld rss_end_kb=%lld tour_steps=%zu tour_distance=%.5f "
                      "detail_frames_max=%d",
                      static_cast<long long>(start->residentKb), static_cast<long long>(residentKb),
                      steps, distance,
                      frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()));
        std::string all = fields + SpreadFields("detail", probe->ArrivalToDetail());
        if (rolling) {
            all += SpreadFields("rolling_gap", start->rollingGaps) +
                   SpreadFields("tour_gap", tourGaps);
        }
        return all;
    };
    DriveInput(viewer, extra, std::move(input), driver, probe);
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options;
    std::optional<render::Smoothing> smoothing;
    try {
        options = bench::ParseBenchOptions(argc, argv);
        smoothing = ParseSmoothing(options.smoothing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_program: %s\n", e.what());
        return 1;
    }
    ui::TApplication Application(argc, argv);
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    Application.CreateForm(fMain);
    if (fMain == nullptr) {
        return 1;
    }
    fMain->GLSceneViewer1->SetRendererSettings({smoothing, {}});
    fMain->SetClientWidth(options.width);
    fMain->SetClientHeight(options.height + kPanelHeight);
    using Mode = bench::BenchOptions::Mode;
    fMain->CheckBox1->SetChecked(options.mode == Mode::Frames || options.animate);

    viewer::ViewerWindow& viewer = fMain->GLSceneViewer1->Window();
    bench::FrameMeter meter(options.meter);
    bench::FrameMeasurement measurement;
    Extra extra;
    std::unique_ptr<bench::InputDriver> driver;
    std::unique_ptr<bench::LatencyProbe> probe;
    bench::FrameGaps gaps;
    std::string renderer;
    int samples = 0;
    bool sizeMatches = true;
    viewer.OnFramePresented = [&] {
        if (renderer.empty()) {
            renderer = CurrentRenderer();
            samples = viewer.ActiveSmoothing().samples;
            sizeMatches = viewer.width() == options.width && viewer.height() == options.height;
            measurement.firstFrameSeconds = bench::SecondsSinceProcessStart();
            if (options.mode == Mode::Rest) {
                MeasureRest(options, viewer, extra, measurement);
            } else if (options.mode == Mode::Latency) {
                MeasureLatency(options, viewer, extra, measurement, driver, probe);
            } else if (options.mode == Mode::Tour) {
                MeasureTour(options, viewer, extra, gaps, driver, probe);
            }
        }
        gaps.FramePresented();
        if (probe) {
            probe->FramePresented(DetailShown());
        }
        if (options.mode != Mode::Frames) {
            return;
        }
        const bool wasDone = meter.Done();
        meter.FramePresented();
        if (meter.Done() && !wasDone) {
            measurement = meter.Measurement();
            Quit();
        }
    };
    Application.Run();
    driver.reset();
    const bool finished = !extra.fields.empty() || meter.Done();
    if (!finished || extra.failed) {
        std::fprintf(stderr, "bench_program: the window closed before the measurement ended\n");
        return 1;
    }
    if (!sizeMatches) {
        std::fprintf(stderr, "bench_program: the view is %dx%d, not %dx%d\n", viewer.width(),
                     viewer.height(), options.width, options.height);
        return 1;
    }
    std::printf("%s%s\n", bench::ResultLine(options, measurement, samples, renderer).c_str(),
                extra.fields.c_str());
    return 0;
}
