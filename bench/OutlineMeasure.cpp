// How smooth the teapot's outline is drawn: of the pixels along its silhouette against the black
// background, the share that are partially covered, for each smoothing named.
//
//   outline_measure [size=WxH] [crops=PREFIX] SMOOTHING...
//
// The silhouette comes from the teapot drawn alone with hard edges: the outline pixels are those
// with both teapot and background among their eight neighbours (and themselves). In the picture
// drawn with a smoothing, an outline pixel counts as partially covered when its brightness lies
// between a tenth and nine tenths of the teapot's there with hard edges (and, more loosely, of
// the brightest pixel within two of it). With crops=PREFIX,
// each smoothing's whole scene is also written around the teapot's outline at four times the
// size, as PREFIX-<smoothing>.png. The name "covered" stands for the picture with each pixel
// given the share of it the surface covers, the most any smoothing can do.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <QImage>

#include "BlockAverage.h"
#include "Main.h"
#include "offscreen/OffscreenRenderer.h"
#include "render/Smoothing.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/SpaceText.h"
#include "ui/Application.h"

namespace {

render::Smoothing ParseSmoothing(const std::string& name) {
    render::Smoothing smoothing;
    smoothing.smoothLines = name.find("lines") != std::string::npos;
    smoothing.smoothOutlines = name.find("outlines") != std::string::npos;
    if (name.starts_with("msaa")) {
        smoothing.samples = std::stoi(name.substr(4));
    }
    return smoothing;
}

QImage RenderWith(TfMain& form, const render::Smoothing& smoothing, int width, int height) {
    offscreen::OffscreenRenderer renderer({smoothing, {}});
    return renderer.Render(*form.GLCamera1, width, height).convertToFormat(QImage::Format_RGB32);
}

// The reference for what a smoothing can reach: the hard-edged picture drawn at four times the
// resolution and each 4 x 4 block averaged, the share of each pixel the surface covers to within
// a sixteenth.
QImage RenderCovered(TfMain& form, int width, int height) {
    constexpr int kFactor = 4;
    offscreen::OffscreenRenderer renderer({render::Smoothing{}, {}});
    return AverageBlocks(renderer.Render(*form.GLCamera1, width, height, glm::vec3(0.0f), kFactor),
                         kFactor)
        .convertToFormat(QImage::Format_RGB32);
}

int Gray(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// Pixels where the 3 x 3 neighbourhood holds both teapot and background.
std::vector<QPoint> OutlinePixels(const QImage& hard) {
    std::vector<QPoint> outline;
    for (int y = 1; y + 1 < hard.height(); ++y) {
        for (int x = 1; x + 1 < hard.width(); ++x) {
            bool inside = false, outside = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    (Gray(hard, x + dx, y + dy) > 0 ? inside : outside) = true;
                }
            }
            if (inside && outside) {
                outline.emplace_back(x, y);
            }
        }
    }
    return outline;
}

// The coverage of an outline pixel is estimated as its brightness over the brightness the teapot
// has there drawn with hard edges (for a background pixel, its brightest teapot neighbour's).
double PartialShare(const QImage& image, const QImage& hard, const std::vector<QPoint>& outline) {
    int partial = 0;
    for (const QPoint& p : outline) {
        int full = Gray(hard, p.x(), p.y());
        if (full == 0) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    full = std::max(full, Gray(hard, p.x() + dx, p.y() + dy));
                }
            }
        }
        const int value = Gray(image, p.x(), p.y());
        if (value * 10 > full && value * 10 < full * 9) {
            ++partial;
        }
    }
    return outline.empty() ? 0.0
                           : static_cast<double>(partial) / static_cast<double>(outline.size());
}

// The looser reading: brightness between a tenth and nine tenths of the brightest pixel within two
// of it, so that the darkening of a grazing surface counts too.
double DimShare(const QImage& image, const std::vector<QPoint>& outline) {
    int dim = 0;
    for (const QPoint& p : outline) {
        int brightest = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(p.x() + dx, 0, image.width() - 1);
                const int y = std::clamp(p.y() + dy, 0, image.height() - 1);
                brightest = std::max(brightest, Gray(image, x, y));
            }
        }
        const int value = Gray(image, p.x(), p.y());
        if (value * 10 > brightest && value * 10 < brightest * 9) {
            ++dim;
        }
    }
    return outline.empty() ? 0.0 : static_cast<double>(dim) / static_cast<double>(outline.size());
}

// How far a picture's outline lies from the exact one: the mean difference in brightness, over
// the outline pixels, from the picture with each pixel given the share the surface covers, in
// grey levels of 255.
double MeanDifference(const QImage& image, const QImage& exact,
                      const std::vector<QPoint>& outline) {
    double sum = 0.0;
    for (const QPoint& p : outline) {
        sum += std::abs(Gray(image, p.x(), p.y()) - Gray(exact, p.x(), p.y()));
    }
    return outline.empty() ? 0.0 : sum / static_cast<double>(outline.size());
}

void WriteCrop(const QImage& image, const std::vector<QPoint>& outline, const std::string& path) {
    // The right end of the outline (the spout), 64 x 48 pixels around it.
    const QPoint rightmost = *std::max_element(outline.begin(), outline.end(),
                                               [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const QRect crop(rightmost.x() - 56, rightmost.y() - 24, 64, 48);
    image.copy(crop)
        .scaled(crop.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(path), "PNG");
}

// Only the teapot: no cube, no axes, the texts moved behind the camera.
void LeaveOnlyTheTeapot(TfMain& form) {
    form.GLDummyCube1->SetVisibleAtRunTime(false);
    form.GLDummyCube1->SetShowAxes(false);
    for (scene::TGLSpaceText* text : {form.GLSpaceText1, form.GLSpaceText2}) {
        text->Position().SetCoordinate(2, 100.0f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int width = 576, height = 426;
    std::string crops;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("size=")) {
            std::sscanf(argument.c_str(), "size=%dx%d", &width, &height);
        } else if (argument.starts_with("crops=")) {
            crops = argument.substr(6);
        } else {
            names.push_back(argument);
        }
    }
    ui::TApplication Application(argc, argv);
    try {
        TfMain whole;
        whole.InitializeComponent();
        TfMain alone;
        alone.InitializeComponent();
        LeaveOnlyTheTeapot(alone);
        const QImage hard = RenderWith(alone, {}, width, height);
        const std::vector<QPoint> outline = OutlinePixels(hard);
        const QImage exact = RenderCovered(alone, width, height);
        std::printf("outline pixels: %zu (%dx%d)\n", outline.size(), width, height);
        for (const std::string& name : names) {
            const render::Smoothing smoothing = ParseSmoothing(name);
            const bool covered = name == "covered";
            const QImage drawn = covered ? exact : RenderWith(alone, smoothing, width, height);
            const double share = PartialShare(drawn, hard, outline);
            if (!crops.empty()) {
                drawn.save(QString::fromStdString(crops + "-alone-" + name + ".png"), "PNG");
            }
            std::printf(
                "%-14s partially covered: %.3f   dim against the brightest near: %.3f   "
                "off the exact coverage: %.1f grey levels\n",
                name.c_str(), share, DimShare(drawn, outline),
                MeanDifference(drawn, exact, outline));
            if (!crops.empty()) {
                WriteCrop(covered ? RenderCovered(whole, width, height)
                                  : RenderWith(whole, smoothing, width, height),
                          outline, crops + "-" + name + ".png");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "outline_measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
