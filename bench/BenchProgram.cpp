// The whole program as it runs, with the window sized so that the 3D view is the requested size
// and the animation on: frames presented by the viewer, the process's CPU time per frame, the time
// to the first frame and the peak memory.

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include "BenchOptions.h"
#include "Main.h"
#include "render/Smoothing.h"
#include "render/ViewerWindow.h"
#include "ui/Application.h"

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

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options;
    try {
        options = bench::ParseBenchOptions(argc, argv);
        render::ForceSmoothing(ParseSmoothing(options.smoothing));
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
    fMain->SetClientWidth(options.width);
    fMain->SetClientHeight(options.height + kPanelHeight);
    fMain->CheckBox1->SetChecked(true);

    render::ViewerWindow& viewer = fMain->GLSceneViewer1->Window();
    bench::FrameMeter meter(options.meter);
    std::string renderer;
    int samples = 0;
    bool sizeMatches = true;
    viewer.OnFramePresented = [&] {
        if (renderer.empty()) {
            renderer = CurrentRenderer();
            samples = viewer.ActiveSmoothing().samples;
            sizeMatches = viewer.width() == options.width && viewer.height() == options.height;
        }
        const bool wasDone = meter.Done();
        meter.FramePresented();
        if (meter.Done() && !wasDone) {
            // Never from inside a paint: the loop quits once this repaint is over.
            QTimer::singleShot(0, [] { ui::Application->Terminate(); });
        }
    };
    Application.Run();
    if (!meter.Done()) {
        std::fprintf(stderr, "bench_program: the window closed before the measurement ended\n");
        return 1;
    }
    if (!sizeMatches) {
        std::fprintf(stderr, "bench_program: the view is %dx%d, not %dx%d\n", viewer.width(),
                     viewer.height(), options.width, options.height);
        return 1;
    }
    std::printf("%s\n", bench::ResultLine(options, meter.Measurement(), samples, renderer).c_str());
    return 0;
}
