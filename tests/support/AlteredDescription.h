#pragma once

#include <memory>
#include <string>

class TfMain;

namespace testsupport {

// A copy of the program's form description with one change, as a faulty file would have it,
// and the main window built from it the way the program builds its own.
class AlteredDescription {
  public:
    static constexpr const char* kSourceName = "Broken.form";

    // The program's description as it is.
    AlteredDescription();
    // Replaces `find`, which must occur exactly once in the program's description (see Valid).
    AlteredDescription(const std::string& find, const std::string& replace);

    // Whether `find` occurred exactly once.
    bool Valid() const { return FValid; }
    const std::string& Text() const { return FText; }
    // The line of the change, and of the first occurrence of `part` in the altered text.
    int ChangedLine() const { return FChangedLine; }
    int LineOf(const std::string& part) const;

    // The main window made through the application from the altered text, or null when it was
    // refused; a refusal is reported as the program reports it.
    TfMain* CreateForm() const;
    // The main window loaded directly from the altered text, outside any application; a refusal
    // throws the loader's error.
    std::unique_ptr<TfMain> LoadForm() const;

  private:
    std::string FText;
    int FChangedLine = 0;
    bool FValid = false;
};

}  // namespace testsupport
