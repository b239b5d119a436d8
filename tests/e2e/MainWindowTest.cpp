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
#include <vector>

#include "ChildProcess.h"
#include "ExpectedView.h"
#include "FakePointer.h"
#include "XDisplay.h"

namespace e2e {

std::ostream& operator<<(std::ostream& out, const Rgb& pixel) {
    return out << "rgb(" << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ")";
}

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kTitle[] = "MIRBO Didoveza 20 Juni 2012, Halvbrek";
constexpr int kClientWidth = 576;
constexpr int kClientHeight = 467;
constexpr int kViewerWidth = 576;
constexpr int kViewerHeight = 426;
constexpr double kFocalLength = 50.0;
const glm::dvec3 kStartEye{0.0, 0.8, 2.0};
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
constexpr double kDataWidth = kDataSpoutTip + kDataHandleBack;
constexpr double kTeapotMargin = 0.04;
const glm::dvec3 kTeapotBoxCentre{(kDataSpoutTip - kDataHandleBack) / 2.0 / kDataWidth, 0.0, 0.0};
const glm::dvec3 kTeapotHalfSize{0.5 + kTeapotMargin,
                                 kDataHeight / 2.0 / kDataWidth + kTeapotMargin,
                                 kDataBodyRadius / kDataWidth + kTeapotMargin};

// Corners may sit this many pixels off their computed place (rounding, smoothed lines).
constexpr int kCornerTolerance = 2;
// A drag of this many pixels to the right, in this many equal steps.
constexpr int kDragPixels = 30;
constexpr int kDragSteps = 6;
constexpr double kZoomPerNotch = 1.1;
// The Add button and the Animate check box, in window pixels (panel top 426).
constexpr int kAddButtonX = 8 + 37;
constexpr int kAddButtonY = 426 + 7 + 12;
constexpr int kAnimateBoxX = 265 + 7;
constexpr int kAnimateBoxY = 426 + 11 + 8;
// Inside the Add button's border, where only its face and caption are.
constexpr ScreenRect kAddButtonFace{8 + 4, 426 + 7 + 4, 75 - 8, 25 - 8};
// Where the pointer rests: over the viewer, on background, away from every control.
constexpr int kRestX = 40;
constexpr int kRestY = 400;

// Changed pixels that show the teapot rolled: a few along its outline are enough.
constexpr int kVisibleRollPixels = 50;

constexpr auto kPollInterval = 100ms;
constexpr auto kDisplayPatience = 5000ms;
constexpr auto kStartTimeout = 15s;
constexpr auto kSettleTimeout = 5s;
constexpr auto kNoChangeWait = 1s;
constexpr auto kAnimationInterval = 1s;

// The smoothed white lines of the cube: every point of a line covers at least three quarters of
// some pixel (0xBF of white on black), a little less where it is blended over the grey text.
bool IsWhite(Rgb pixel) {
    const int low = std::min({pixel.r, pixel.g, pixel.b});
    const int high = std::max({pixel.r, pixel.g, pixel.b});
    return low >= 0xB0 && high - low <= 0x10;
}

bool IsBlack(Rgb pixel) {
    return pixel.r < 0x10 && pixel.g < 0x10 && pixel.b < 0x10;
}

// The caption of an enabled button: near-black text on the light button face.
bool IsDark(Rgb pixel) {
    return pixel.r < 0x60 && pixel.g < 0x60 && pixel.b < 0x60;
}

// A surface lit by the white light: neutral grey, clearly brighter than the background.
bool IsLitSurface(Rgb pixel) {
    const int low = std::min({pixel.r, pixel.g, pixel.b});
    const int high = std::max({pixel.r, pixel.g, pixel.b});
    return low >= 0x30 && high - low <= 0x10;
}

template <class Predicate>
int CountIn(const Screenshot& shot, const ScreenRect& area, Predicate predicate) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (shot.Contains(x, y) && predicate(shot.At(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

ScreenRect Around(PixelPoint point, int radius) {
    return {static_cast<int>(std::floor(point.x)) - radius,
            static_cast<int>(std::floor(point.y)) - radius, 2 * radius + 1, 2 * radius + 1};
}

std::string Describe(const glm::dvec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

::testing::AssertionResult WhiteNear(const Screenshot& shot, PixelPoint point) {
    const ScreenRect area = Around(point, kCornerTolerance);
    if (CountIn(shot, area, IsWhite) > 0) {
        return ::testing::AssertionSuccess();
    }
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    auto failure = ::testing::AssertionFailure();
    failure << "no white pixel within " << kCornerTolerance << " px of (" << point.x << ", "
            << point.y << ")";
    if (shot.Contains(x, y)) {
        failure << "; the pixel there is " << shot.At(x, y);
    }
    return failure;
}

ExpectedView ViewFrom(const glm::dvec3& eye) {
    return ExpectedView(eye, kViewerWidth, kViewerHeight, kFocalLength);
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
    const ExpectedView view = ViewFrom(eye);
    int checked = 0;
    for (const glm::dvec3& corner : UnitCubeCorners()) {
        if (TeapotHides(eye, corner, teapots)) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(WhiteNear(shot, view.Project(corner)))
            << "cube corner " << Describe(corner) << " seen from " << Describe(eye);
    }
    EXPECT_GE(checked, 4) << "too few cube corners in sight from " << Describe(eye);
}

// The four corners nearest the start camera move most when the view changes.
void ExpectFrontCornersMovedAwayFrom(const Screenshot& shot, const glm::dvec3& oldEye) {
    const ExpectedView view = ViewFrom(oldEye);
    for (const glm::dvec3& corner : UnitCubeCorners()) {
        if (corner.z > 0.0) {
            EXPECT_FALSE(WhiteNear(shot, view.Project(corner)))
                << "cube corner " << Describe(corner) << " is still where the camera at "
                << Describe(oldEye) << " showed it";
        }
    }
}

// The area of the viewer the teapot at the origin can reach, rolled any way: the projection of a
// cube of edge 1.6 around it.
ScreenRect TeapotReach(const glm::dvec3& eye) {
    const ExpectedView view = ViewFrom(eye);
    double left = kViewerWidth;
    double top = kViewerHeight;
    double right = 0.0;
    double bottom = 0.0;
    for (const glm::dvec3& corner : UnitCubeCorners()) {
        const PixelPoint p = view.Project(1.6 * corner);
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

bool Inside(const ScreenRect& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

std::filesystem::path ScreenshotFolder() {
    const char* chosen = std::getenv("MIRBO_E2E_SCREENSHOTS");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                : std::filesystem::path("screenshots");
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* displayName = std::getenv("DISPLAY");
        if (displayName == nullptr || *displayName == '\0') {
            GTEST_SKIP() << "no X display: DISPLAY is not set";
        }
        FDisplay = std::make_unique<XDisplay>(kDisplayPatience);
        if (!FDisplay->IsOpen()) {
            GTEST_SKIP() << "the X display " << displayName << " cannot be opened";
        }
        if (!FDisplay->HasXTest()) {
            GTEST_SKIP() << "the X display " << displayName << " has no XTEST extension";
        }
        FPointer = std::make_unique<FakePointer>(*FDisplay);
        const ScreenRect screen = FDisplay->Screen();
        FPointer->MoveTo(screen.width - 1, screen.height - 1);  // off any control at start

        // The program on the X display at one screen pixel per logical pixel.
        FProgram = std::make_unique<ChildProcess>(
            MIRBO_PROGRAM, std::vector<std::string>{"QT_QPA_PLATFORM=xcb"},
            std::vector<std::string>{"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                     "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI"});
        ASSERT_TRUE(PollUntil([this] { return FindWindow(); }, kStartTimeout))
            << "no window titled \"" << kTitle << "\" appeared; the program is "
            << FProgram->Status();
        ASSERT_TRUE(PollUntil([this] { return ViewerShowsWhite(Shot()); }, kStartTimeout))
            << "the viewer never drew its scene; the program is " << FProgram->Status();
        FStartShot = SettledShot();
        Save(FStartShot, "start");
    }

    void TearDown() override {
        if (FProgram) {
            FProgram->Stop();
        }
    }

    template <class Done>
    bool PollUntil(Done done, Clock::duration timeout) {
        const auto deadline = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() >= deadline || !FProgram->Running()) {
                return false;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        return true;
    }

    bool FindWindow() {
        const std::optional<XWindowId> window = FDisplay->FindTopLevel(kTitle, FProgram->Pid());
        if (!window) {
            return false;
        }
        const std::optional<ScreenRect> placement = FDisplay->Placement(*window);
        if (!placement) {
            return false;
        }
        FWindow = *window;
        FWindowRect = *placement;
        return true;
    }

    static bool ViewerShowsWhite(const Screenshot& shot) {
        return CountIn(shot, {0, 0, kViewerWidth, kViewerHeight}, IsWhite) > 0;
    }

    Screenshot Shot() const { return FDisplay->Capture(FWindowRect); }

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
            << "the picture did not change; the program is " << FProgram->Status();
        return SettledShot();
    }

    bool ChangesWithin(const Screenshot& before, Clock::duration wait) {
        return PollUntil([&] { return Shot() != before; }, wait);
    }

    void Save(const Screenshot& shot, const std::string& step) const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = ScreenshotFolder();
        std::filesystem::create_directories(folder);
        shot.SavePng(folder / (std::string(test->name()) + "-" + step + ".png"));
    }

    // Pointer positions in the window's client pixels.
    void MoveTo(int x, int y) const { FPointer->MoveTo(FWindowRect.x + x, FWindowRect.y + y); }

    void ClickAt(int x, int y) const {
        MoveTo(x, y);
        std::this_thread::sleep_for(50ms);
        FPointer->Click(FakePointer::kLeftButton);
    }

    void DragRight(int x, int y, int pixels, int steps) const {
        MoveTo(x, y);
        std::this_thread::sleep_for(50ms);
        FPointer->Press(FakePointer::kLeftButton);
        for (int step = 1; step <= steps; ++step) {
            std::this_thread::sleep_for(30ms);
            MoveTo(x + pixels * step / steps, y);
        }
        std::this_thread::sleep_for(30ms);
        FPointer->Release(FakePointer::kLeftButton);
    }

    void WheelNotch(unsigned button) const {
        MoveTo(kRestX, kRestY);
        std::this_thread::sleep_for(50ms);
        FPointer->Click(button);
    }

    std::unique_ptr<XDisplay> FDisplay;
    std::unique_ptr<FakePointer> FPointer;
    std::unique_ptr<ChildProcess> FProgram;
    XWindowId FWindow = 0;
    ScreenRect FWindowRect;
    Screenshot FStartShot;
};

TEST_F(MainWindowTest, StartsWithTheSceneOnBlackAboveThePanel) {
    EXPECT_EQ(FWindowRect.width, kClientWidth);
    EXPECT_EQ(FWindowRect.height, kClientHeight);

    const ScreenRect viewer{0, 0, kViewerWidth, kViewerHeight};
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
        EXPECT_EQ(IsBlack(FStartShot.At(sample.x, sample.y)), sample.black)
            << "at (" << sample.x << ", " << sample.y << "): " << FStartShot.At(sample.x, sample.y);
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
        FDisplay->Resize(FWindow, kClientWidth, height);
        ASSERT_TRUE(PollUntil([&] { return FindWindow() && FWindowRect.height == height; },
                              kSettleTimeout));
        const Screenshot shot = SettledShot();
        Save(shot, "height-" + std::to_string(height));
        if (height == kClientHeight) {
            ExpectCubeSeenFrom(shot, kStartEye);
            continue;
        }
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < kClientWidth; ++x) {
                differing += shot.At(x, y) != FStartShot.At(x, kClientHeight - height + y);
            }
        }
        EXPECT_EQ(differing, 0) << "pixels that differ from the bottom of the designed panel";
    }
}

TEST_F(MainWindowTest, AddPutsOneTeapotInFrontOfTheCubeAndDisablesItself) {
    EXPECT_GT(CountIn(FStartShot, kAddButtonFace, IsDark), 0) << "the Add caption is not dark";

    ClickAt(kAddButtonX, kAddButtonY);
    const Screenshot added = ChangedShot(FStartShot);
    Save(added, "added");

    // The new teapot's body around its origin (0, 0, 1), in front of the cube's centre, now
    // covers what was background and axis there.
    const ExpectedView view = ViewFrom(kStartEye);
    const glm::dvec3 kBodyPoints[] = {kAddedTeapot, kAddedTeapot - glm::dvec3(0.15, 0.0, 0.0),
                                      kAddedTeapot + glm::dvec3(0.15, 0.0, 0.0)};
    constexpr int kRadius = 3;
    constexpr int kBlockPixels = (2 * kRadius + 1) * (2 * kRadius + 1);
    for (const glm::dvec3& point : kBodyPoints) {
        const ScreenRect block = Around(view.Project(point), kRadius);
        EXPECT_EQ(CountIn(added, block, IsLitSurface), kBlockPixels)
            << "no lit surface around " << Describe(point) << " after Add";
        EXPECT_LT(CountIn(FStartShot, block, IsLitSurface), kBlockPixels / 4)
            << "a surface was already around " << Describe(point) << " before Add";
    }
    ExpectCubeSeenFrom(added, kStartEye, {kTeapotAtStart, kAddedTeapot});
    EXPECT_EQ(CountIn(added, kAddButtonFace, IsDark), 0) << "the Add button still looks enabled";

    ClickAt(kAddButtonX, kAddButtonY);
    EXPECT_FALSE(ChangesWithin(added, kNoChangeWait)) << "a second click on Add changed the window";
    Save(Shot(), "added-again");
}

TEST_F(MainWindowTest, AnimateRollsTheTeapotAndNothingElse) {
    ClickAt(kAnimateBoxX, kAnimateBoxY);
    MoveTo(kRestX, kRestY);
    const ScreenRect reach = TeapotReach(kStartEye);
    const auto teapotMoved = [&](const Screenshot& shot) {
        for (int y = reach.y; y < reach.y + reach.height; ++y) {
            for (int x = reach.x; x < reach.x + reach.width; ++x) {
                if (shot.At(x, y) != FStartShot.At(x, y)) {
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
    int changedElsewhere = 0;
    for (int y = 0; y < kViewerHeight; ++y) {
        for (int x = 0; x < kViewerWidth; ++x) {
            if (first.At(x, y) != second.At(x, y)) {
                ++(Inside(reach, x, y) ? changedInReach : changedElsewhere);
            }
        }
    }
    EXPECT_GT(changedInReach, kVisibleRollPixels) << "the teapot did not visibly roll in 1 s";
    EXPECT_EQ(changedElsewhere, 0) << "the viewer changed outside the teapot's reach";
    ExpectCubeSeenFrom(first, kStartEye);
    ExpectCubeSeenFrom(second, kStartEye);
}

}  // namespace
}  // namespace e2e
