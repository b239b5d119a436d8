// Renders the main window's scene, as its 3D view shows it, into a PNG file: for the launcher
// icons and the tests that compare pictures of the program.
//
//   render_scene OUTPUT WIDTH HEIGHT [--pixel-ratio R | --size N]
//
// WIDTH and HEIGHT are logical pixels of the view; they set what the camera sees. The image has
// R times as many pixels along each side (1 by default); --size N picks R so that the longer side
// is N pixels, which draws the same view at another resolution (the icons).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <QImage>
#include <QString>

#include "Main.h"
#include "offscreen/OffscreenRenderer.h"
#include "ui/Application.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kRenderError = 1;

struct Options {
    std::string outputPath;
    int width = 0;
    int height = 0;
    float pixelRatio = 1.0f;
    std::optional<int> size;
};

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParsePositive(std::string_view text) {
    const auto value = ParseNumber<int>(text);
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<float> ParsePositiveRatio(std::string_view text) {
    const auto value = ParseNumber<float>(text);
    return value && std::isfinite(*value) && *value > 0.0f ? value : std::nullopt;
}

bool ParseOption(std::string_view name, std::string_view value, Options& options) {
    if (name == "--pixel-ratio") {
        const auto ratio = ParsePositiveRatio(value);
        options.pixelRatio = ratio.value_or(0.0f);
        return ratio.has_value();
    }
    if (name == "--size") {
        options.size = ParsePositive(value);
        return options.size.has_value();
    }
    return false;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        return std::nullopt;
    }
    Options options;
    options.outputPath = argv[1];
    const auto width = ParsePositive(argv[2]);
    const auto height = ParsePositive(argv[3]);
    if (!width || !height) {
        return std::nullopt;
    }
    options.width = *width;
    options.height = *height;
    if (argc == 6 && !ParseOption(argv[4], argv[5], options)) {
        return std::nullopt;
    }
    if (options.size) {
        options.pixelRatio = static_cast<float>(*options.size) /
                             static_cast<float>(std::max(options.width, options.height));
    }
    return options;
}

void PrintUsage() {
    std::cerr << "usage: render_scene OUTPUT.png WIDTH HEIGHT [--pixel-ratio R | --size N]\n"
                 "  WIDTH, HEIGHT  the view in logical pixels (the main window's is 576 426)\n"
                 "  --pixel-ratio  device pixels per logical pixel (default 1)\n"
                 "  --size         scales the image so that its longer side is N pixels\n";
}

// Fails on any fault the renderer noted: a picture drawn with faults is not the program's.
void RequireNoFaults(offscreen::OffscreenRenderer& renderer) {
    const auto faults = renderer.TakeFaults();
    if (faults.empty()) {
        return;
    }
    std::string message = "The scene was drawn with faults:";
    for (const auto& fault : faults) {
        message += "\n  " + fault;
    }
    throw std::runtime_error(message);
}

void RenderToFile(const Options& options) {
    TfMain form;
    form.InitializeComponent();
    offscreen::OffscreenRenderer renderer;
    const QImage image = renderer.Render(*form.GLCamera1, options.width, options.height,
                                         form.GLSceneViewer1->ClearColor(), options.pixelRatio);
    RequireNoFaults(renderer);
    if (image.isNull()) {
        throw std::runtime_error("The renderer returned no image.");
    }
    if (!image.save(QString::fromStdString(options.outputPath), "PNG")) {
        throw std::runtime_error("Cannot write " + options.outputPath);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return kUsageError;
    }
    try {
        ui::TApplication application(argc, argv);
        application.Initialize();
        RenderToFile(*options);
    } catch (const std::exception& error) {
        std::cerr << "render_scene: " << error.what() << '\n';
        return kRenderError;
    }
    return 0;
}
