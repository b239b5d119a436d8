/*
 * Builds main windows from the program's form text with at most one place replaced. Two classes
 * derived from TfMain override InitializeComponent to load that text: the form the application
 * makes finds it in gText, the one made directly carries its own copy. Both load under the same
 * source name and have their viewer passed to WatchRendering.
 */
#include "AlteredDescription.h"

#include <algorithm>
#include <utility>

#include "DesignedWindow.h"
#include "GlDebugOutput.h"
#include "Main.h"
#include "Registration.h"
#include "ui/Application.h"

namespace testsupport {

namespace {

int LineAt(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The description the next form made by the application loads.
std::string gText;

class FormFromText : public TfMain {
  public:
    void InitializeComponent() override {
        LoadFromDescription(gText, AlteredDescription::kSourceName, ComponentKinds());
    }
};

class FormFromOwnText : public TfMain {
  public:
    explicit FormFromOwnText(std::string text) : FText(std::move(text)) {}
    void InitializeComponent() override {
        LoadFromDescription(FText, AlteredDescription::kSourceName, ComponentKinds());
    }

  private:
    std::string FText;
};

}  // namespace

AlteredDescription::AlteredDescription() : FText(MainFormText()), FValid(true) {}

AlteredDescription::AlteredDescription(const std::string& find, const std::string& replace)
    : FText(MainFormText()) {
    const std::size_t at = FText.find(find);
    // Searching again from at + 1 finds overlapping repeats as well; with no match or several the
    // text stays as it was and the changed line stays 0.
    FValid = at != std::string::npos && FText.find(find, at + 1) == std::string::npos;
    if (FValid) {
        FChangedLine = LineAt(FText, at);
        FText.replace(at, find.size(), replace);
    }
}

int AlteredDescription::LineOf(const std::string& part) const {
    const std::size_t at = FText.find(part);
    return at == std::string::npos ? 0 : LineAt(FText, at);
}

TfMain* AlteredDescription::CreateForm() const {
    // Must come before CreateForm, because the application makes the form itself and is handed no
    // text for it.
    gText = FText;
    FormFromText* form = nullptr;
    ui::Application->CreateForm(form);
    if (form != nullptr) {
        WatchRendering(form->GLSceneViewer1);
    }
    return form;
}

std::unique_ptr<TfMain> AlteredDescription::LoadForm() const {
    auto form = std::make_unique<FormFromOwnText>(FText);
    form->InitializeComponent();
    WatchRendering(form->GLSceneViewer1);
    return form;
}

}  // namespace testsupport
