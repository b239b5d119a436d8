#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace ui {

class TForm;

// The application object: start-up, the main window, the message loop and the default report
// of exceptions that escape event handlers.
class TApplication {
  public:
    using ExceptionReporter = std::function<void(const std::string& message)>;

    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    void Initialize();
    // Whether the main window owns the task-bar button: set at start-up, read by nothing. On
    // Linux every top-level window gets its own button from the desktop, the main window's
    // included, and the application has no hidden window of its own that could hold it instead.
    bool MainFormOnTaskBar = false;

    // Creates a form of type T, builds it from its form description and stores it in `reference`.
    // The first form created becomes the main window. A form that fails to build is reported and
    // not kept: `reference` stays null.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        try {
            auto form = std::make_unique<T>();
            form->InitializeComponent();
            reference = form.get();
            AdoptForm(std::move(form));
        } catch (...) {
            HandleException(std::current_exception());
        }
    }

    // Shows the main window and runs the message loop until it closes.
    void Run();
    void Terminate();

    TForm* MainForm() const { return FMainForm; }

    // The default report: shows the exception's text in a message box, and the loop goes on.
    void HandleException(const std::exception_ptr& exception);
    void ShowException(const std::string& message);
    // Replaces the message box, for instance to observe reports in tests. Returns the previous one.
    ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);

  private:
    void AdoptForm(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> FQtApplication;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm* FMainForm = nullptr;
    ExceptionReporter FReporter;
};

// The one application object of the program, set while a TApplication exists.
extern TApplication* Application;

// Reports the exception being handled through the application's default report.
void ReportCurrentException();

// Runs `action`, reporting any exception through the application's default report. Event
// handlers run through this, so that no exception crosses the toolkit's event loop.
template <class Action>
void SafeCall(Action&& action) {
    try {
        action();
    } catch (...) {
        ReportCurrentException();
    }
}

std::string ExceptionMessage(const std::exception_ptr& exception);

}  // namespace ui
