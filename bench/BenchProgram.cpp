// The whole program as it runs, with the window sized so that the 3D view is the requested size.
// mode=frames, the animation on: frames presented by the viewer, the process's CPU time per frame,
// the time to the first frame and the peak memory. mode=rest, the animation off and no input: the
// share of one core the process uses. mode=latency: the time from real pointer input to the end
// of the frame that shows it.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include "BenchOptions.h"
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

// What the modes add to the result line.
struct Extra {
    std::string fields;
    bool failed = false;
};

// Animate off, nothing happening: after the warm-up, the CPU the process uses over the measured
// seconds, as a share of one core.
void MeasureRest(const bench::BenchOptions& options, render::ViewerWindow& viewer, Extra& extra,
                 bench::FrameMeasurement& measurement) {
    const auto start = std::make_shared<std::pair<double, double>>();
    const auto framesBefore = std::make_shared<std::uint64_t>();
    const int warmupMs = static_cast<int>(options.meter.warmupSeconds * 1000.0);
    const int measureMs = static_cast<int>(options.meter.measureSeconds * 1000.0);
    QTimer::singleShot(warmupMs, [=, &viewer, &extra, &measurement] {
        *start = {bench::WallSeconds(), bench::ProcessCpuSeconds()};
        *framesBefore = viewer.FramesPresented();
        QTimer::singleShot(measureMs, [=, &viewer, &extra, &measurement] {
            measurement.seconds = bench::WallSeconds() - start->first;
            measurement.cpuSeconds = bench::ProcessCpuSeconds() - start->second;
            measurement.frames = viewer.FramesPresented() - *framesBefore;
            char fields[64];
            std::snprintf(fields, sizeof fields, " rest_cores=%.5f",
                          measurement.cpuSeconds / measurement.seconds);
            extra.fields = fields;
            Quit();
        });
    });
}

// Starts the input driver after the warm-up and stops once every event has been shown.
void MeasureLatency(const bench::BenchOptions& options, render::ViewerWindow& viewer, Extra& extra,
                    bench::FrameMeasurement& measurement,
                    std::unique_ptr<bench::InputDriver>& driver,
                    std::unique_ptr<bench::LatencyProbe>& probe) {
    const QPoint centre = viewer.mapToGlobal(QPoint(viewer.width() / 2, viewer.height() / 2));
    driver = std::make_unique<bench::InputDriver>(centre.x(), centre.y(), options.events);
    probe = std::make_unique<bench::LatencyProbe>(*driver);
    viewer.installEventFilter(probe.get());
    const auto start = std::make_shared<std::pair<double, double>>();
    const auto framesBefore = std::make_shared<std::uint64_t>();
    auto* watch = new QTimer(&viewer);
    QObject::connect(watch, &QTimer::timeout, [=, &viewer, &extra, &measurement, &driver, &probe] {
        if (!driver->Failure().empty()) {
            std::fprintf(stderr, "bench_program: %s\n", driver->Failure().c_str());
            extra.failed = true;
            watch->stop();
            Quit();
        } else if (probe->Done()) {
            measurement.seconds = bench::WallSeconds() - start->first;
            measurement.cpuSeconds = bench::ProcessCpuSeconds() - start->second;
            measurement.frames = viewer.FramesPresented() - *framesBefore;
            const std::vector<double>& sent = probe->SendToFrame();
            const std::vector<double>& arrived = probe->ArrivalToFrame();
            char fields[256];
            std::snprintf(fields, sizeof fields,
                          " latency_median_ms=%.3f latency_p99_ms=%.3f arrival_median_ms=%.3f "
                          "arrival_p99_ms=%.3f server_median_ms=%.1f events=%zu",
                          Percentile(sent, 0.5), Percentile(sent, 0.99), Percentile(arrived, 0.5),
                          Percentile(arrived, 0.99), Percentile(probe->ServerToFrame(), 0.5),
                          sent.size());
            extra.fields = fields;
            watch->stop();
            Quit();
        }
    });
    const int warmupMs = static_cast<int>(options.meter.warmupSeconds * 1000.0);
    QTimer::singleShot(warmupMs, [=, &viewer, &driver] {
        *start = {bench::WallSeconds(), bench::ProcessCpuSeconds()};
        *framesBefore = viewer.FramesPresented();
        driver->Start();
        watch->start(20);
    });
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

    render::ViewerWindow& viewer = fMain->GLSceneViewer1->Window();
    bench::FrameMeter meter(options.meter);
    bench::FrameMeasurement measurement;
    Extra extra;
    std::unique_ptr<bench::InputDriver> driver;
    std::unique_ptr<bench::LatencyProbe> probe;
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
            }
        }
        if (probe) {
            probe->FramePresented();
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
