// The lowest cost of a frame through the viewer's toolkit and surface path: a top-level widget
// holding a native OpenGL window, repainted from the idle loop, that clears, draws one lit
// triangle (every program with shaders compiles at least one) and swaps.

#include <cstdio>
#include <exception>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "BenchOptions.h"
#include "ClearWindow.h"
#include "render/SurfaceFormat.h"
#include "ui/Application.h"

namespace {

QSurfaceFormat FloorFormat(int samples) {
    QSurfaceFormat format = render::ViewerSurfaceFormat();
    format.setSamples(samples > 1 ? samples : 0);
    return format;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options;
    try {
        options = bench::ParseBenchOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "floor_qt: %s\n", e.what());
        return 1;
    }
    ui::TApplication application(argc, argv);
    application.Initialize();

    auto* window = new bench::ClearWindow(FloorFormat(options.samples));
    QWidget top;
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* container = QWidget::createWindowContainer(window, &top);
    container->setFocusPolicy(Qt::NoFocus);
    container->setAttribute(Qt::WA_OpaquePaintEvent);
    layout->addWidget(container);
    top.resize(options.width, options.height);

    bench::FrameMeter meter(options.meter);
    std::string renderer;
    window->OnFramePresented = [&] {
        if (renderer.empty()) {
            renderer = window->Renderer();
        }
        const bool wasDone = meter.Done();
        meter.FramePresented();
        if (meter.Done() && !wasDone) {
            // Never from inside a paint: the loop quits once this repaint is over.
            QTimer::singleShot(0, [] { ui::Application->Terminate(); });
        }
    };
    top.show();
    QApplication::exec();
    if (!meter.Done()) {
        std::fprintf(stderr, "floor_qt: %s\n",
                     window->Failure().empty() ? "closed early" : window->Failure().c_str());
        return 1;
    }
    std::printf(
        "%s\n",
        bench::ResultLine(options, meter.Measurement(), window->Samples(), renderer).c_str());
    return 0;
}
