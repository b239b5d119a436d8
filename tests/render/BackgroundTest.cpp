#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <QRect>

#include "Pixels.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// Regions of the 576 x 426 view where nothing of the scene projects. The cube's projected corners
// span x 162..414 and y 112..344, the text x 140..470 and y 10..125 (all at its top), the teapot
// lies inside the cube, and the axes run along y = 213 and x = 288, each dot with its
// antialiasing within 2 pixels of that.
const struct {
    const char* where;
    QRect pixels;
} kEmptyRegions[] = {
    {"top left, left of the text", QRect(QPoint(0, 0), QPoint(119, 205))},
    {"top right, right of the text", QRect(QPoint(490, 0), QPoint(575, 205))},
    {"bottom left, below the X axis", QRect(QPoint(0, 221), QPoint(149, 425))},
    {"bottom right, below the X axis", QRect(QPoint(430, 221), QPoint(575, 425))},
    {"below the cube, left of the Z axis", QRect(QPoint(190, 352), QPoint(282, 425))},
    {"below the cube, right of the Z axis", QRect(QPoint(294, 352), QPoint(386, 425))},
};

int Channel(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

TEST_F(MainSceneTest, EmptyRegionsShowExactlyTheClearColour) {
    const struct {
        const char* name;
        glm::vec3 color;
    } kClearColors[] = {
        {"black, as the viewer clears", glm::vec3(0.0f)},
        // A colour of its own shows that the regions are cleared, not merely left unwritten.
        {"a blue grey", glm::vec3(0.2f, 0.4f, 0.6f)},
    };
    for (const auto& clear : kClearColors) {
        SCOPED_TRACE(clear.name);
        const QImage image = RenderMain(kDesignWidth, kDesignHeight, clear.color);
        ASSERT_EQ(image.size(), QSize(kDesignWidth, kDesignHeight));
        const Rgb expected{Channel(clear.color.r), Channel(clear.color.g), Channel(clear.color.b)};
        for (const auto& region : kEmptyRegions) {
            int wrong = 0;
            std::string first;
            for (int y = region.pixels.top(); y <= region.pixels.bottom(); ++y) {
                for (int x = region.pixels.left(); x <= region.pixels.right(); ++x) {
                    const Rgb c = ColorAt(image, {x, y});
                    // One step of rounding from float to 8 bits either way.
                    if (std::abs(c.r - expected.r) > 1 || std::abs(c.g - expected.g) > 1 ||
                        std::abs(c.b - expected.b) > 1) {
                        if (wrong++ == 0) {
                            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << region.where << ": pixels that are not the clear colour, first "
                                << first;
        }
    }
}

}  // namespace
}  // namespace rendertest
