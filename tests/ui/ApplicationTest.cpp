/*
 * Checks that an exception thrown in a click handler ends up as a message at the application's
 * exception reporter and leaves the program usable. The fixture swaps in a reporter that fills a
 * list, and the tests click a real button and compare that list. One test sends clicks directly,
 * the other through a running event loop.
 */
#include "ui/Application.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/Button.h"
#include "ui/Panel.h"

namespace {

// A shown window with one button; the application's reports are collected while a test runs.
class ApplicationReport : public testing::Test {
  protected:
    void SetUp() override {
        previous = ui::Application->SetExceptionReporter(
            [this](const std::string& message) { reports.push_back(message); });
        window.SetBounds(0, 0, 200, 100);
        button.SetParent(&window);
        button.SetBounds(10, 10, 120, 30);
        button.SetCaption("Fail");
        window.Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
    }
    // The installed reporter captures this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { ui::Application->SetExceptionReporter(previous); }

    void Click() { QTest::mouseClick(button.Widget(), Qt::LeftButton); }

    ui::TApplication::ExceptionReporter previous;
    std::vector<std::string> reports;
    // Declared before the button, so the button is destroyed while its parent still exists.
    ui::TPanel window;
    ui::TButton button;
};

TEST_F(ApplicationReport, ExceptionFromAClickReachesTheReporterAndTheNextClickStillWorks) {
    const struct {
        const char* what;
        std::function<void()> raise;
        std::string report;
    } kCases[] = {
        {"runtime error", [] { throw std::runtime_error("cannot add a teapot"); },
         "cannot add a teapot"},
        {"logic error", [] { throw std::out_of_range("index 7 of 3"); }, "index 7 of 3"},
        {"not a std::exception", [] { throw 42; }, "Unknown exception"},
    };
    int clicks = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // Replaces the previous case's handler; the captured case outlives the click made in this
        // iteration.
        button.OnClick = [&clicks, &c](ui::TObject*) {
            ++clicks;
            c.raise();
        };
        Click();
        // mouseClick delivers the events before it returns, so the report is already in the list.
        // Exactly one is expected, as the list was cleared above.
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
    }
    // Three cases, three calls: a throw neither blocks the next click nor repeats one.
    EXPECT_EQ(clicks, static_cast<int>(std::size(kCases)));

    // After three failures, a handler that does not throw must run normally and report nothing.
    reports.clear();
    ui::TObject* sender = nullptr;
    button.OnClick = [&sender](ui::TObject* Sender) { sender = Sender; };
    Click();
    EXPECT_EQ(sender, &button);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ApplicationReport, TheEventLoopGoesOnAfterAReportedException) {
    int clicks = 0;
    button.OnClick = [&clicks](ui::TObject*) {
        ++clicks;
        // The number is raised before the throw, so the messages show which call failed and in
        // what order.
        throw std::runtime_error("click " + std::to_string(clicks));
    };
    QEventLoop loop;
    // Both clicks and the end of the loop are delivered by the running loop, in this order.
    QMetaObject::invokeMethod(button.Widget(), "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(button.Widget(), "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });  // a safeguard, never reached
    // quit makes exec return 0, while the timer's exit would make it 1, so a stuck loop fails here
    // instead of hanging.
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reports, (std::vector<std::string>{"click 1", "click 2"}));
}

}  // namespace
