#include "ui/Control.h"

#include <algorithm>
#include <memory>
#include <string>

#include <QTest>

#include <gtest/gtest.h>

#include "ui/Panel.h"

namespace {

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

Bounds BoundsOf(const ui::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

struct Setting {
    const char* name;
    bool shown;                // whether the window is on screen
    bool resizeThroughWidget;  // resized as the window system does, else through SetBounds
};

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

// A window holding a container with a client-aligned child (created first), a bottom-aligned
// child and a child that is not aligned.
class ControlAlign : public testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        host.SetBounds(0, 0, 1000, 800);
        container.SetParent(&host);
        client.SetParent(&container);
        client.SetAlign(ui::TAlign::alClient);
        bottom.SetParent(&container);
        bottom.SetHeight(41);
        bottom.SetAlign(ui::TAlign::alBottom);
        free.SetParent(&container);
        free.SetBounds(5, 6, 20, 10);
        if (GetParam().shown) {
            host.Widget()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(host.Widget()));
        }
    }

    // Destroyed children first, then the container, then the window.
    ui::TPanel host;
    ui::TPanel container;
    ui::TPanel client;
    ui::TPanel bottom;
    ui::TPanel free;
};

TEST_P(ControlAlign, BottomKeepsItsHeightAndClientFillsTheRestAfterEachResize) {
    const struct {
        int width, height;  // the container's new size
        int bottomHeight;   // the bottom child's own height
    } kSteps[] = {
        {576, 467, 41},  // the designed window
        {800, 600, 41},  // larger
        {300, 30, 41},   // lower than the bottom child
        {120, 0, 41},    // nothing left at all
        {640, 480, 41},  // back to a usual size
        {640, 480, 60},  // the bottom child grows
        {200, 59, 60},   // one pixel lower than the bottom child
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height) + ", bottom " +
                     std::to_string(s.bottomHeight));
        if (GetParam().resizeThroughWidget) {
            container.Widget()->resize(s.width, s.height);
        } else {
            container.SetBounds(0, 0, s.width, s.height);
        }
        if (bottom.Height() != s.bottomHeight) {
            bottom.SetHeight(s.bottomHeight);  // else only the container's resize lays it out
        }
        EXPECT_EQ(BoundsOf(container), (Bounds{0, 0, s.width, s.height}));
        EXPECT_EQ(BoundsOf(bottom),
                  (Bounds{0, s.height - s.bottomHeight, s.width, s.bottomHeight}));
        EXPECT_EQ(BoundsOf(client),
                  (Bounds{0, 0, s.width, std::max(0, s.height - s.bottomHeight)}));
        EXPECT_EQ(BoundsOf(free), (Bounds{5, 6, 20, 10}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, ControlAlign,
    testing::Values(Setting{"ShownSetBounds", true, false},
                    Setting{"ShownWidgetResize", true, true},
                    // KNOWN FAULT, kept failing on purpose until src/ui/Control.cpp is fixed: a
                    // container that is not shown gets no resize event from the toolkit when
                    // SetBounds changes its size, so its children keep the layout of the old
                    // size until it is shown (this case fails from the first step on).
                    Setting{"HiddenSetBounds", false, false}),
    [](const testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
