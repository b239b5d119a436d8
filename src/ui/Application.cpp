/*
 * Wraps the toolkit's application object, owns the forms and gives exceptions one way out. The
 * constructor publishes the object through Application, where ReportCurrentException finds it. The
 * first form adopted becomes the main one, which Run shows before entering the message loop.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/Form.h"

namespace ui {

TApplication* Application = nullptr;

namespace {

// The program takes no command line: the toolkit sees only the program name.
int gQtArgc = 1;

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    // Static because QApplication keeps using the argument array after its constructor returns.
    static char* qtArgv[2] = {nullptr, nullptr};
    qtArgv[0] = argc > 0 ? argv[0] : const_cast<char*>("MirboGLScene");
    FQtApplication = std::make_unique<QApplication>(gQtArgc, qtArgv);
    Application = this;
}

TApplication::~TApplication() {
    // The forms go before the QApplication, since widgets may not outlive it.
    FForms.clear();
    FMainForm = nullptr;
    Application = nullptr;
    FQtApplication.reset();
}

void TApplication::Initialize() {
    QCoreApplication::setApplicationName(QStringLiteral("MirboGLScene"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRBO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.mirbo.MirboGLScene"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (FMainForm == nullptr) {
        FMainForm = form.get();
    }
    FForms.push_back(std::move(form));
}

void TApplication::Run() {
    // No form was kept, for instance because building it failed, so there is no loop to run.
    if (FMainForm == nullptr) {
        return;
    }
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}

// Rethrowing is how the exception behind the pointer is reached; the pointer must not be null.
std::string ExceptionMessage(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

void TApplication::HandleException(const std::exception_ptr& exception) {
    ShowException(ExceptionMessage(exception));
}

void TApplication::ShowException(const std::string& message) {
    if (FReporter) {
        FReporter(message);
        return;
    }
    // Until the main window is visible the box gets no parent.
    QWidget* parent =
        FMainForm != nullptr && FMainForm->Widget()->isVisible() ? FMainForm->Widget() : nullptr;
    QMessageBox::critical(parent, QCoreApplication::applicationName(),
                          QString::fromStdString(message));
}

TApplication::ExceptionReporter TApplication::SetExceptionReporter(ExceptionReporter reporter) {
    // After the swap the parameter holds the previous reporter. Passing an empty one brings the
    // message box back.
    std::swap(FReporter, reporter);
    return reporter;
}

// Meant for use inside a catch block; does nothing while no application exists.
void ReportCurrentException() {
    if (Application != nullptr) {
        Application->HandleException(std::current_exception());
    }
}

}  // namespace ui
