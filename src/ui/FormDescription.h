#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A fault in a form description, naming where it is and what is wrong.
class FormError : public std::runtime_error {
  public:
    FormError(std::string_view source, int line, const std::string& message);
    int Line() const { return FLine; }

  private:
    int FLine;
};

// One value of a property line:
//   "text"            String
//   -1.5, 576, 1e-3   Number
//   clBlack, true     Identifier (names of constants, components and handlers)
//   (0, 0.8, 2, 1)    Tuple of numbers
//   ["a", "b"], []    List of values
struct FormValue {
    enum class Kind { String, Number, Identifier, Tuple, List };
    Kind kind = Kind::Identifier;
    std::string text;              // String and Identifier; the source spelling of a Number
    double number = 0.0;           // Number
    std::vector<double> numbers;   // Tuple
    std::vector<FormValue> items;  // List
    int line = 0;
};

struct FormProperty {
    std::string name;  // may be dotted: Font.Name
    FormValue value;
    int line = 0;
};

// One component of the tree: `Name: Kind { properties and child components }`.
struct FormNode {
    std::string name;
    std::string kind;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormNode> children;
};

struct FormTree {
    std::string source;  // the description's name, for messages
    FormNode root;
};

// Reads a whole description; '#' starts a comment that runs to the end of the line.
// Throws FormError on the first fault.
FormTree ParseFormDescription(std::string_view text, std::string_view sourceName);

}  // namespace ui
