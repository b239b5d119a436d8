// The wire cube is drawn in the edge colour its form description gives it.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "ImageProbe.h"
#include "MainSceneLayout.h"
#include "Registration.h"
#include "RenderFixture.h"
#include "ScreenProjection.h"
#include "ui/FormDescription.h"

namespace rendertest {
namespace {

// A line's brightest pixel lies within 2 pixels of where it projects (as for the white wire).
constexpr int kLineReach = 2;
// Below this the pixel is mostly background and its channels say little about the colour.
constexpr int kLeastBrightest = 120;
// The coverage blend scales all three channels alike, each rounded to a whole 1/255: their
// ratios hold to within a few steps.
constexpr double kChannelTolerance = 4.0;

const char* const kAnchor = "VisibleAtRunTime = true";

std::string MainDescription() {
    std::ifstream file(MIRBO_MAIN_FORM_FILE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The main window from its description with one setting added to the dummy cube.
class EdgeColorForm : public TfMain {
  public:
    explicit EdgeColorForm(const std::string& setting) : FSetting(setting) {}
    void InitializeComponent() override {
        std::string text = MainDescription();
        const std::size_t at = text.find(kAnchor);
        if (at == std::string::npos) {
            throw std::runtime_error("the dummy cube's settings are not where they were");
        }
        text.insert(at + std::string(kAnchor).size(), "\n            " + FSetting);
        LoadFromDescription(text, "EdgeColor.form", ComponentKinds());
    }

  private:
    std::string FSetting;
};

Rgb BrightestAround(const QImage& image, glm::vec2 position) {
    Rgb brightest;
    for (const QPoint& p : PixelsAround(image, PixelOf(position), kLineReach)) {
        const Rgb color = ColorAt(image, p);
        if (std::max({color.r, color.g, color.b}) >
            std::max({brightest.r, brightest.g, brightest.b})) {
            brightest = color;
        }
    }
    return brightest;
}

using EdgeColorTest = RenderTest;

TEST_F(EdgeColorTest, CubeEdgesTakeTheDescribedColour) {
    const struct {
        const char* name;
        glm::vec3 color;
    } kColors[] = {{"orange", {1.0f, 0.5f, 0.25f}}, {"teal", {0.0f, 0.6f, 1.0f}}};
    // Points on visible edges where no axis, letter or teapot is near (as in the wire cube's
    // tests): fractions along the edges between corners as CubeCorner numbers them.
    const struct {
        int from;
        int to;
        float at;
    } kEdgePoints[] = {{4, 5, 0.25f}, {4, 6, 0.3f}, {5, 7, 0.3f}, {6, 2, 0.5f}};
    const ScreenProjection view = ScreenProjection::MainCamera(kDesignWidth, kDesignHeight);
    for (const auto& c : kColors) {
        SCOPED_TRACE(c.name);
        std::ostringstream setting;
        setting << "EdgeColor = (" << c.color.r << ", " << c.color.g << ", " << c.color.b << ")";
        EdgeColorForm form(setting.str());
        form.InitializeComponent();
        ASSERT_EQ(form.GLDummyCube1->EdgeColor(), c.color);
        const QImage image = Render(*form.GLCamera1);
        const float largest = std::max({c.color.r, c.color.g, c.color.b});
        for (const auto& point : kEdgePoints) {
            const glm::vec2 a = view.ToPixel(CubeCorner(point.from));
            const glm::vec2 b = view.ToPixel(CubeCorner(point.to));
            const glm::vec2 on = a + point.at * (b - a);
            SCOPED_TRACE(testing::Message() << "at (" << on.x << ", " << on.y << ")");
            const Rgb seen = BrightestAround(image, on);
            const int peak = std::max({seen.r, seen.g, seen.b});
            ASSERT_GE(peak, kLeastBrightest);
            // The pixel is the colour times the share of the pixel the line covers.
            const double coverage = peak / (255.0 * largest);
            EXPECT_NEAR(seen.r, 255.0 * c.color.r * coverage, kChannelTolerance);
            EXPECT_NEAR(seen.g, 255.0 * c.color.g * coverage, kChannelTolerance);
            EXPECT_NEAR(seen.b, 255.0 * c.color.b * coverage, kChannelTolerance);
        }
    }
}

TEST(EdgeColorSetting, IsWhiteUnlessDescribed) {
    TfMain form;
    form.InitializeComponent();
    EXPECT_EQ(form.GLDummyCube1->EdgeColor(), glm::vec3(1.0f));
}

TEST(EdgeColorSetting, RefusesComponentsOutsideZeroToOne) {
    for (const char* setting :
         {"EdgeColor = (1.5, 0, 0)", "EdgeColor = (0, -0.1, 0)", "EdgeColor = (1, 1)"}) {
        SCOPED_TRACE(setting);
        EdgeColorForm form(setting);
        try {
            form.InitializeComponent();
            ADD_FAILURE() << "accepted";
        } catch (const ui::FormError& error) {
            EXPECT_NE(std::string(error.what()).find("EdgeColor"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace rendertest
