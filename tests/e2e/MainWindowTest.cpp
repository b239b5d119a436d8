// The built program in a real window, driven by real pointer events and judged by what the
// screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>

#include "ChildProcess.h"
#include "CubeCorners.h"
#include "DesignedWindow.h"
#include "ExpectedProjection.h"
#include "ExpectedView.h"
#include "FakePointer.h"
#include "Pixels.h"
#include "ProgramWindow.h"
#include "XDisplay.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const Rgb& pixel) {
    return out << "rgb(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

}  // namespace testsupport

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::AnyAround;
using testsupport::ColorAt;
using testsupport::CountAround;
using testsupport::CountIn;
using testsupport::CubeCorner;
using testsupport::Designed;
using testsupport::ExpectedProjection;
using testsupport::IsBlack;
using testsupport::IsEnabledCaption;
using testsupport::IsLitSurface;
using testsupport::IsWire;
using testsupport::kLineReach;
using testsupport::Rgb;

// A picture of the screen, where the program's window is.
using Screenshot = QImage;

const std::string& kTitle = Designed().caption;
const int kClientWidth = Designed().clientWidth;
const int kClientHeight = Designed().clientHeight;
const int kViewerWidth = Designed().viewerWidth;
const int kViewerHeight = Designed().viewerHeight;
const glm::dvec3 kStartEye = Designed().cameraPosition;
const glm::dvec3 kTeapotAtStart{0.0, 0.0, 0.0};
const glm::dvec3 kAddedTeapot{0.0, 0.0, 1.0};
// A teapot's bounding box around its origin, with a margin. In the data of its patches the spout
// reaches 3.45 ahead of the axis of revolution and the handle 3.0 behind it, and these 6.45 are
// scaled to 1 unit with the axis at the origin; the lid's top stands 3.15 above the base, centred
// in height on the origin, and the body's radius is 2.
constexpr double kDataSpoutTip = 3.45;
constexpr double kDataHandleBack = 3.0;
constexpr double kDataHeight = 3.15;
constexpr double kDataBodyRadius = 2.0;
// The lid's knob stands from 2.7 up to the top.
constexpr double kDataKnobBase = 2.7;
constexpr double kDataWidth = kDataSpoutTip + kDataHandleBack;
constexpr double kTeapotMargin = 0.04;
const glm::dvec3 kTeapotBoxCentre{(kDataSpoutTip - kDataHandleBack) / 2.0 / kDataWidth, 0.0, 0.0};
const glm::dvec3 kTeapotHalfSize{0.5 + kTeapotMargin,
                                 kDataHeight / 2.0 / kDataWidth + kTeapotMargin,
                                 kDataBodyRadius / kDataWidth + kTeapotMargin};

// A drag of this many pixels to the right, in this many equal steps.
constexpr int kDragPixels = 30;
constexpr int kDragSteps = 6;
constexpr double kZoomPerNotch = 1.1;
constexpr double kScaleStep = 1.5;
// Where a control of the panel is designed to be, in window pixels: the panel lies below the
// viewer.
QRect DesignedInWindow(const std::string& control) {
    const auto number = [&](const char* property) {
        return std::stoi(testsupport::DesignedProperty(control, property));
    };
    return {number("Left"), kViewerHeight + number("Top"), number("Width"), number("Height")};
}

// The Add button and the Animate check box, in window pixels: on the button's middle, on the
// box's square at its left.
const QPoint kAddButton = DesignedInWindow("Button1").center();
const QPoint kAnimateBox = DesignedInWindow("CheckBox1").topLeft() + QPoint(7, 8);
// Inside the Add button's border, where only its face and caption are.
const QRect kAddButtonFace = DesignedInWindow("Button1").adjusted(4, 4, -4, -4);
// Where the pointer rests: over the viewer, on background, away from every control.
constexpr int kRestX = 40;
constexpr int kRestY = 400;

// Changed pixels that show the teapot rolled: a few along its outline are enough.
constexpr int kVisibleRollPixels = 50;
// Pixels of lines that softpipe may smooth one step of 255 otherwise over the still part painted
// from its copy than over the part drawn.
constexpr int kSmoothingSteps = 16;

constexpr auto kPollInterval = 100ms;
// A step of a drag shows within a frame or two: looked for more closely.
constexpr auto kInputPollInterval = 10ms;
constexpr auto kDisplayPatience = 5000ms;
constexpr int kStartTimeoutMs = 15000;
constexpr auto kStartTimeout = std::chrono::milliseconds(kStartTimeoutMs);
constexpr auto kSettleTimeout = 5s;
constexpr auto kNoChangeWait = 1s;
constexpr auto kAnimationInterval = 1s;

// A square of (2 × kBlockRadius + 1)² pixels around where the start camera shows `point`: all
// lit surface when something covers it, hardly any when nothing does.
constexpr int kBlockRadius = 3;
constexpr int kBlockPixels = (2 * kBlockRadius + 1) * (2 * kBlockRadius + 1);
int LitAround(const Screenshot& shot, const glm::dvec3& point) {
    return CountAround(shot, ExpectedProjection::MainCameraAt(kStartEye).ToPixel(point),
                       kBlockRadius, IsLitSurface);
}

std::string Describe(const glm::dvec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// A lit surface covers `point` after a change where hardly any did before.
void ExpectCoveredOnlyAfter(const Screenshot& before, const Screenshot& after,
                            const glm::dvec3& point, const std::string& change) {
    EXPECT_EQ(LitAround(after, point), kBlockPixels)
        << "no lit surface around " << Describe(point) << " after " << change;
    EXPECT_LT(LitAround(before, point), kBlockPixels / 4)
        << "a surface was already around " << Describe(point) << " before " << change;
}

::testing::AssertionResult WireNear(const Screenshot& shot, glm::dvec2 point) {
    if (AnyAround(shot, point, kLineReach, IsWire)) {
        return ::testing::AssertionSuccess();
    }
    const QPoint pixel = testsupport::PixelOf(point);
    auto failure = ::testing::AssertionFailure();
    failure << "no wire pixel within " << kLineReach << " px of (" << point.x << ", " << point.y
            << ")";
    if (testsupport::Contains(shot, pixel)) {
        failure << "; the pixel there is " << ColorAt(shot, pixel);
    }
    return failure;
}

ExpectedProjection ViewFrom(const glm::dvec3& eye) {
    return ExpectedProjection::MainCameraAt(eye);
}

bool TeapotHides(const glm::dvec3& eye, const glm::dvec3& point,
                 const std::vector<glm::dvec3>& teapots) {
    return std::any_of(teapots.begin(), teapots.end(), [&](const glm::dvec3& teapot) {
        return BoxBlocksSight(eye, point, teapot + kTeapotBoxCentre, kTeapotHalfSize);
    });
}

// Checks the corners that no teapot can hide.
void ExpectCubeSeenFrom(const Screenshot& shot, const glm::dvec3& eye,
                        const std::vector<glm::dvec3>& teapots = {kTeapotAtStart}) {
    const ExpectedProjection view = ViewFrom(eye);
    int checked = 0;
    for (int index = 0; index < testsupport::kCubeCorners; ++index) {
        const glm::dvec3 corner = CubeCorner(index);
        if (TeapotHides(eye, corner, teapots)) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(WireNear(shot, view.ToPixel(corner)))
            << "cube corner " << Describe(corner) << " seen from " << Describe(eye);
    }
    EXPECT_GE(checked, 4) << "too few cube corners in sight from " << Describe(eye);
}

// The four corners nearest the start camera move most when the view changes.
void ExpectFrontCornersMovedAwayFrom(const Screenshot& shot, const glm::dvec3& oldEye) {
    const ExpectedProjection view = ViewFrom(oldEye);
    for (int index = 0; index < testsupport::kCubeCorners; ++index) {
        const glm::dvec3 corner = CubeCorner(index);
        if (corner.z > 0.0) {
            EXPECT_FALSE(WireNear(shot, view.ToPixel(corner)))
                << "cube corner " << Describe(corner) << " is still where the camera at "
                << Describe(oldEye) << " showed it";
        }
    }
}

// How much the viewer's picture changed between two screenshots outside `spared`: the pixels
// changed at all, and the largest change of a channel, of 255.
struct OutsideChange {
    int pixels = 0;
    int largest = 0;
};

OutsideChange ChangeOutside(const Screenshot& before, const Screenshot& after,
                            const QRect& spared) {
    OutsideChange change;
    for (int y = 0; y < kViewerHeight; ++y) {
        for (int x = 0; x < kViewerWidth; ++x) {
            const QRgb p = before.pixel(x, y);
            const QRgb q = after.pixel(x, y);
            if (spared.contains(x, y) || p == q) {
                continue;
            }
            ++change.pixels;
            change.largest =
                std::max({change.largest, std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return change;
}

// The area of the viewer the teapot at the origin can reach, rolled any way: the projection of a
// cube of edge 1.6 around it.
QRect TeapotReach(const glm::dvec3& eye) {
    const ExpectedProjection view = ViewFrom(eye);
    double left = kViewerWidth;
    double top = kViewerHeight;
    double right = 0.0;
    double bottom = 0.0;
    for (int index = 0; index < testsupport::kCubeCorners; ++index) {
        const glm::dvec2 p = view.ToPixel(1.6 * CubeCorner(index));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x + 1,
            static_cast<int>(std::ceil(bottom)) - y + 1};
}

std::filesystem::path ScreenshotFolder() {
    const char* chosen = std::getenv("MIRBO_E2E_SCREENSHOTS");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                : std::filesystem::path("screenshots");
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without any display there is no OpenGL for the program either: a skip, unless the run
        // requires OpenGL. A display that is there but unusable is a failure.
        const char* displayName = std::getenv("DISPLAY");
        if (displayName == nullptr || *displayName == '\0') {
            const char* required = std::getenv("MIRBO_REQUIRE_OPENGL");
            if (required != nullptr && std::string(required) == "1") {
                FAIL() << "no X display (DISPLAY is not set), and OpenGL is required here";
            }
            GTEST_SKIP() << "no X display: DISPLAY is not set";
        }
        FDisplay = std::make_unique<testsupport::XDisplay>(kDisplayPatience);
        ASSERT_TRUE(FDisplay->IsOpen()) << "the X display " << displayName << " cannot be opened";
        ASSERT_TRUE(FDisplay->HasXTest())
            << "the X display " << displayName << " has no XTEST extension";
        FPointer = std::make_unique<FakePointer>(*FDisplay);
        const QRect screen = FDisplay->Screen();
        FPointer->MoveTo(screen.width() - 1, screen.height() - 1);  // off any control at start

        // The program on the X display at one screen pixel per logical pixel.
        FProgram = std::make_unique<testsupport::ProgramWindow>(
            MIRBO_PROGRAM, testsupport::UnscaledOnX(), *FDisplay);
        ASSERT_TRUE(FProgram->WaitUntilShown(kStartTimeoutMs))
            << "no window titled \"" << kTitle << "\" appeared; the program is "
            << FProgram->Process().Status();
        ASSERT_TRUE(PollUntil([this] { return ViewerShowsWire(Shot()); }, kStartTimeout))
            << "the viewer never drew its scene; the program is " << FProgram->Process().Status();
        FStartShot = SettledShot();
        Save(FStartShot, "start");
    }

    void TearDown() override {
        if (FProgram) {
            FProgram->Process().Stop();
        }
    }

    template <class Done>
    bool PollUntil(Done done, Clock::duration timeout, Clock::duration interval = kPollInterval) {
        const auto deadline = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() >= deadline || !FProgram->Process().Running()) {
                return false;
            }
            std::this_thread::sleep_for(interval);
        }
        return true;
    }

    static bool ViewerShowsWire(const Screenshot& shot) {
        return CountIn(shot, QRect(0, 0, kViewerWidth, kViewerHeight), IsWire) > 0;
    }

    Screenshot Shot() const { return FProgram->Shot(); }

    // The first of two consecutive equal screenshots, or the last one taken when the picture
    // does not come to rest.
    Screenshot SettledShot() {
        Screenshot previous = Shot();
        Screenshot current = previous;
        const bool settled = PollUntil(
            [&] {
                std::this_thread::sleep_for(kPollInterval);
                current = Shot();
                return std::exchange(previous, current) == current;
            },
            kSettleTimeout);
        EXPECT_TRUE(settled) << "the picture did not come to rest";
        return current;
    }

    // The settled picture after it has changed from before.
    Screenshot ChangedShot(const Screenshot& before) {
        EXPECT_TRUE(PollUntil([&] { return Shot() != before; }, kSettleTimeout))
            << "the picture did not change; the program is " << FProgram->Process().Status();
        return SettledShot();
    }

    bool ChangesWithin(const Screenshot& before, Clock::duration wait) {
        return PollUntil([&] { return Shot() != before; }, wait);
    }

    // The settled picture once the teapot that Add puts in front of the cube shows. The button
    // greys out at once; the scene follows with the frame that shows the new teapot, which may
    // come a little later (its mesh is made when first drawn): this waits for that one.
    Screenshot AddedShot() {
        EXPECT_TRUE(PollUntil([&] { return LitAround(Shot(), kAddedTeapot) == kBlockPixels; },
                              kSettleTimeout))
            << "no teapot appeared in front of the cube; the program is "
            << FProgram->Process().Status();
        return SettledShot();
    }

    // Makes the window the one that takes the keys, as a window manager does: the window then
    // gives the keyboard focus to its first control, Add. The program hears of the focus before
    // any key that follows, as the X server sends events in order.
    void FocusWindow() const { FDisplay->Focus(FProgram->Window()); }

    // Enter on Add, focused as the window starts: the teapot is added and Add disables itself.
    Screenshot AddWithEnter() {
        FocusWindow();
        FPointer->TypeKey(FakePointer::kReturnKey);
        const Screenshot added = AddedShot();
        EXPECT_EQ(CountIn(added, kAddButtonFace, IsEnabledCaption), 0)
            << "the Add button still looks enabled";
        return added;
    }

    void Save(const Screenshot& shot, const std::string& step) const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = ScreenshotFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path file =
            folder / (std::string(test->name()) + "-" + step + ".png");
        EXPECT_TRUE(shot.save(QString::fromStdString(file.string()))) << "cannot write " << file;
    }

    // Pointer positions in the window's client pixels.
    void MoveTo(int x, int y) const {
        FPointer->MoveTo(FProgram->Placement().x() + x, FProgram->Placement().y() + y);
    }

    void ClickAt(int x, int y) const {
        MoveTo(x, y);
        FPointer->Click(FakePointer::kLeftButton);
    }

    // Drags as a hand does, a step at a time: each step waits until the window shows the view
    // turned by it, so that every step reaches the program and is drawn on its own.
    void DragRight(int x, int y, int pixels, int steps) {
        MoveTo(x, y);
        FPointer->Press(FakePointer::kLeftButton);
        for (int step = 1; step <= steps; ++step) {
            const Screenshot before = Shot();
            MoveTo(x + pixels * step / steps, y);
            EXPECT_TRUE(
                PollUntil([&] { return Shot() != before; }, kSettleTimeout, kInputPollInterval))
                << "the view did not follow step " << step << " of the drag";
        }
        FPointer->Release(FakePointer::kLeftButton);
    }

    void WheelNotch(unsigned button) const {
        MoveTo(kRestX, kRestY);
        FPointer->Click(button);
    }

    std::unique_ptr<testsupport::XDisplay> FDisplay;
    std::unique_ptr<FakePointer> FPointer;
    std::unique_ptr<testsupport::ProgramWindow> FProgram;
    Screenshot FStartShot;
};

TEST_F(MainWindowTest, StartsWithTheSceneOnBlackAboveThePanel) {
    EXPECT_EQ(FProgram->Placement().width(), kClientWidth);
    EXPECT_EQ(FProgram->Placement().height(), kClientHeight);

    const QRect viewer(0, 0, kViewerWidth, kViewerHeight);
    const int black = CountIn(FStartShot, viewer, IsBlack);
    EXPECT_GT(black, kViewerWidth * kViewerHeight / 2) << "the viewer's background is not black";
    const struct {
        int x;
        int y;
        bool black;
    } kSamples[] = {
        {1, 1, true},
        {kViewerWidth - 2, 1, true},
        {1, kViewerHeight - 1, true},
        {kViewerWidth - 2, kViewerHeight - 1, true},
        {1, kViewerHeight + 2, false},
        {kViewerWidth - 3, kClientHeight - 3, false},
    };
    for (const auto& sample : kSamples) {
        const Rgb color = ColorAt(FStartShot, {sample.x, sample.y});
        EXPECT_EQ(IsBlack(color), sample.black)
            << "at (" << sample.x << ", " << sample.y << "): " << color;
    }
    ExpectCubeSeenFrom(FStartShot, kStartEye);
}

TEST_F(MainWindowTest, LeftDragToTheRightSwingsTheCameraLeftAboutUp) {
    DragRight(kRestX, kRestY, kDragPixels, kDragSteps);
    const Screenshot dragged = ChangedShot(FStartShot);
    Save(dragged, "dragged");

    // Moving right by d gives a turn of -d degrees about up: clockwise seen from above.
    const glm::dvec3 turnedEye = TurnedAboutUp(kStartEye, -kDragPixels);
    ASSERT_LT(turnedEye.x, -0.99);  // swung to the left
    ExpectCubeSeenFrom(dragged, turnedEye);
    ExpectFrontCornersMovedAwayFrom(dragged, kStartEye);
}

TEST_F(MainWindowTest, WheelNotchAwayMovesTheCameraOutAndNotchTowardBringsItBack) {
    WheelNotch(FakePointer::kWheelUp);
    const Screenshot away = ChangedShot(FStartShot);
    Save(away, "wheel-away");
    const glm::dvec3 fartherEye = kStartEye * kZoomPerNotch;
    ExpectCubeSeenFrom(away, fartherEye);
    ExpectFrontCornersMovedAwayFrom(away, kStartEye);

    WheelNotch(FakePointer::kWheelDown);
    const Screenshot back = ChangedShot(away);
    Save(back, "wheel-back");
    ExpectCubeSeenFrom(back, kStartEye);
    ExpectFrontCornersMovedAwayFrom(back, fartherEye);
}

// The toolkit reports a wheel turned with Alt held as a sideways turn; it zooms all the same.
TEST_F(MainWindowTest, WheelNotchesWithAltHeldZoomAsWithout) {
    FPointer->PressKey(FakePointer::kAltKey);
    WheelNotch(FakePointer::kWheelUp);
    const Screenshot away = ChangedShot(FStartShot);
    WheelNotch(FakePointer::kWheelDown);
    const Screenshot back = ChangedShot(away);
    FPointer->ReleaseKey(FakePointer::kAltKey);
    Save(away, "alt-wheel-away");
    Save(back, "alt-wheel-back");
    const glm::dvec3 fartherEye = kStartEye * kZoomPerNotch;
    ExpectCubeSeenFrom(away, fartherEye);
    ExpectFrontCornersMovedAwayFrom(away, kStartEye);
    ExpectCubeSeenFrom(back, kStartEye);
    ExpectFrontCornersMovedAwayFrom(back, fartherEye);
}

// A window no higher than the panel shows the panel's lowest rows as they look at the designed
// size, and nothing of the scene; made high again, it shows the scene again.
TEST_F(MainWindowTest, WindowNoHigherThanThePanelShowsOnlyThePanel) {
    const int kPanelHeight = kClientHeight - kViewerHeight;
    for (const int height : {kPanelHeight, 30, 1, kClientHeight}) {
        SCOPED_TRACE(testing::Message() << "client height " << height);
        FDisplay->Resize(FProgram->Window(), kClientWidth, height);
        ASSERT_TRUE(PollUntil(
            [&] { return FProgram->WaitUntilShown(0) && FProgram->Placement().height() == height; },
            kSettleTimeout));
        // Grown again, the window shows black where it was not until the program draws there,
        // which a slow driver can take longer to do than the picture takes to seem at rest.
        if (height == kClientHeight) {
            EXPECT_TRUE(PollUntil([&] { return Shot() == FStartShot; }, kSettleTimeout))
                << "the window did not come back to its first picture";
        }
        const Screenshot shot = SettledShot();
        Save(shot, "height-" + std::to_string(height));
        if (height == kClientHeight) {
            ExpectCubeSeenFrom(shot, kStartEye);
            continue;
        }
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < kClientWidth; ++x) {
                differing += shot.pixel(x, y) != FStartShot.pixel(x, kClientHeight - height + y);
            }
        }
        EXPECT_EQ(differing, 0) << "pixels that differ from the bottom of the designed panel";
    }
}

TEST_F(MainWindowTest, AddPutsOneTeapotInFrontOfTheCubeAndDisablesItself) {
    EXPECT_GT(CountIn(FStartShot, kAddButtonFace, IsEnabledCaption), 0)
        << "the Add caption is not dark";

    ClickAt(kAddButton.x(), kAddButton.y());
    const Screenshot added = AddedShot();
    Save(added, "added");

    // The new teapot's body around its origin (0, 0, 1), in front of the cube's centre, now
    // covers what was background and axis there.
    const glm::dvec3 kBodyPoints[] = {kAddedTeapot, kAddedTeapot - glm::dvec3(0.15, 0.0, 0.0),
                                      kAddedTeapot + glm::dvec3(0.15, 0.0, 0.0)};
    for (const glm::dvec3& point : kBodyPoints) {
        ExpectCoveredOnlyAfter(FStartShot, added, point, "Add");
    }
    ExpectCubeSeenFrom(added, kStartEye, {kTeapotAtStart, kAddedTeapot});
    EXPECT_EQ(CountIn(added, kAddButtonFace, IsEnabledCaption), 0)
        << "the Add button still looks enabled";

    ClickAt(kAddButton.x(), kAddButton.y());
    EXPECT_FALSE(ChangesWithin(added, kNoChangeWait)) << "a second click on Add changed the window";
    Save(Shot(), "added-again");
}

// Add disables itself while it has the keyboard focus; no control has it then, so that a second
// Enter or a Space, which the user still aims at Add, presses nothing, even once the window has
// lost and regained the focus. Tab goes on from Add to Scale Up, whose Enter grows the first
// teapot by the scale step.
TEST_F(MainWindowTest, EnterTwiceOnAddAddsOneTeapotAndTabThenGoesOnToScaleUp) {
    const Screenshot added = AddWithEnter();
    Save(added, "added");
    ExpectCoveredOnlyAfter(FStartShot, added, kAddedTeapot, "Enter on Add");

    FPointer->TypeKey(FakePointer::kReturnKey);
    FPointer->TypeKey(FakePointer::kSpaceKey);
    EXPECT_FALSE(ChangesWithin(added, kNoChangeWait))
        << "Enter or Space after Add changed the window";
    FDisplay->Unfocus();
    FocusWindow();
    FPointer->TypeKey(FakePointer::kReturnKey);
    FPointer->TypeKey(FakePointer::kSpaceKey);
    EXPECT_FALSE(ChangesWithin(added, kNoChangeWait))
        << "Enter or Space after the window regained the focus changed the window";
    Save(Shot(), "keys-after-add");

    // The middle of the first teapot's knob, on its axis, where the grown teapot has it: above
    // the knob it had and in sight over the added teapot.
    const double knobMiddle =
        ((kDataKnobBase + kDataHeight) / 2.0 - kDataHeight / 2.0) / kDataWidth;
    const glm::dvec3 grownKnob{0.0, kScaleStep * knobMiddle, 0.0};
    ASSERT_FALSE(TeapotHides(kStartEye, grownKnob, {kAddedTeapot}));
    FPointer->TypeKey(FakePointer::kTabKey);
    FPointer->TypeKey(FakePointer::kReturnKey);
    // The focus frame moves to Scale Up at once; the grown teapot follows with its frame.
    EXPECT_TRUE(
        PollUntil([&] { return LitAround(Shot(), grownKnob) == kBlockPixels; }, kSettleTimeout))
        << "Tab and Enter did not grow the first teapot";
    const Screenshot grown = SettledShot();
    Save(grown, "tab-enter");
    ExpectCoveredOnlyAfter(added, grown, grownKnob, "Tab and Enter");
}

// From Add, disabled by its own Enter, Shift+Tab goes back round to Animate: Space checks it and
// the teapot rolls.
TEST_F(MainWindowTest, ShiftTabAfterAddDisabledItselfGoesBackToAnimate) {
    const Screenshot added = AddWithEnter();
    FPointer->TypeKey(FakePointer::kTabKey, true);
    FPointer->TypeKey(FakePointer::kSpaceKey);
    ASSERT_TRUE(ChangesWithin(added, kSettleTimeout)) << "Shift+Tab and Space changed nothing";
    const Screenshot first = Shot();
    std::this_thread::sleep_for(kAnimationInterval);
    const Screenshot second = Shot();
    Save(first, "animated-first");
    Save(second, "animated-second");
    const QRect viewer(0, 0, kViewerWidth, kViewerHeight);
    int changed = 0;
    for (int y = viewer.top(); y <= viewer.bottom(); ++y) {
        for (int x = viewer.left(); x <= viewer.right(); ++x) {
            changed += first.pixel(x, y) != second.pixel(x, y);
        }
    }
    EXPECT_GT(changed, kVisibleRollPixels) << "the teapot did not visibly roll in 1 s";
}

TEST_F(MainWindowTest, AnimateRollsTheTeapotAndNothingElse) {
    ClickAt(kAnimateBox.x(), kAnimateBox.y());
    MoveTo(kRestX, kRestY);
    const QRect reach = TeapotReach(kStartEye);
    const auto teapotMoved = [&](const Screenshot& shot) {
        for (int y = reach.top(); y <= reach.bottom(); ++y) {
            for (int x = reach.left(); x <= reach.right(); ++x) {
                if (shot.pixel(x, y) != FStartShot.pixel(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    Screenshot first;
    ASSERT_TRUE(PollUntil([&] { return teapotMoved(first = Shot()); }, kSettleTimeout))
        << "the teapot did not start to move";
    std::this_thread::sleep_for(kAnimationInterval);
    const Screenshot second = Shot();
    Save(first, "animated-first");
    Save(second, "animated-second");

    int changedInReach = 0;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        for (int x = reach.left(); x <= reach.right(); ++x) {
            changedInReach += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changedInReach, kVisibleRollPixels) << "the teapot did not visibly roll in 1 s";
    // Outside the teapot's reach both rolled frames show the picture from before Animate, but for
    // softpipe's smoothing over the copy; its window may also be caught between two frames.
    for (const Screenshot* rolled : {&std::as_const(first), &second}) {
        const OutsideChange change = ChangeOutside(FStartShot, *rolled, reach);
        EXPECT_LE(change.largest, 1) << "the viewer changed outside the teapot's reach";
        EXPECT_LE(change.pixels, kSmoothingSteps)
            << "the viewer changed outside the teapot's reach";
    }
    ExpectCubeSeenFrom(first, kStartEye);
    ExpectCubeSeenFrom(second, kStartEye);
}

}  // namespace
}  // namespace e2e
