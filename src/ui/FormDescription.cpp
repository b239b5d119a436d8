/*
 * Reads a form description in one pass by recursive descent: a node holds properties and further
 * nodes, and a list value holds further values. The reading functions share one position and one
 * line counter, and each leaves the position just behind what it took. The first fault throws a
 * FormError with a line number, so a partial tree is never returned. The tree gets its own copies
 * of names and texts, while the parser only views the caller's text.
 */
#include "ui/FormDescription.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace ui {

FormError::FormError(std::string_view source, int line, const std::string& message)
    : std::runtime_error(std::string(source) + ":" + std::to_string(line) + ": " + message),
      FLine(line) {}

namespace {

class Parser {
  public:
    Parser(std::string_view text, std::string_view source) : FText(text), FSource(source) {}

    FormTree ParseTree() {
        FormTree tree;
        tree.source = std::string(FSource);
        SkipBlanks();
        tree.root = ParseNode(ReadName("a component name"));
        SkipBlanks();
        if (!AtEnd()) {
            Fail("unexpected text after the root component: " + Quote(PeekWord()));
        }
        return tree;
    }

  private:
    // Called after the component's name; reads `: Kind { ... }`.
    FormNode ParseNode(std::string name) {
        FormNode node;
        // FNameLine still belongs to this component's name here; reading the kind below overwrites
        // it.
        node.line = FNameLine;
        node.name = std::move(name);
        // ReadName lets dots through for the sake of properties such as Font.Name, so component
        // names have to be checked for them separately.
        if (node.name.find('.') != std::string::npos) {
            Fail("invalid component name " + Quote(node.name));
        }
        Expect(':');
        node.kind = ReadName("the kind of component " + Quote(node.name));
        Expect('{');
        while (true) {
            SkipBlanks();
            if (AtEnd()) {
                // Names the line where the component began, as the end of the text would say
                // nothing about which brace is missing.
                FailAt(node.line, "component " + Quote(node.name) + " is not closed by '}'");
            }
            if (Peek() == '}') {
                ++FPos;
                return node;
            }
            std::string member = ReadName("a property or component name");
            // Saved now because an identifier as the value goes through ReadName too and would
            // move FNameLine to its own line.
            const int memberLine = FNameLine;
            SkipBlanks();
            // Properties and child components both start with a name; only the character after it
            // tells them apart. No name may be read before ParseNode, which takes the child's line
            // from FNameLine.
            if (!AtEnd() && Peek() == ':') {
                node.children.push_back(ParseNode(std::move(member)));
            } else {
                Expect('=');
                FormProperty property{std::move(member), ParseValue(), memberLine};
                node.properties.push_back(std::move(property));
            }
        }
    }

    FormValue ParseValue() {
        SkipBlanks();
        FormValue value;
        value.line = FLine;
        if (AtEnd()) {
            Fail("a value is missing");
        }
        const char c = Peek();
        if (c == '"') {
            value.kind = FormValue::Kind::String;
            value.text = ReadString();
        } else if (c == '(') {
            ++FPos;
            value.kind = FormValue::Kind::Tuple;
            // At least one number is required, so () is a fault, unlike the empty list [] below. A
            // comma must be followed by another number.
            do {
                value.numbers.push_back(ReadNumber().number);
            } while (Accept(','));
            Expect(')');
        } else if (c == '[') {
            ++FPos;
            value.kind = FormValue::Kind::List;
            SkipBlanks();
            if (!Accept(']')) {
                do {
                    value.items.push_back(ParseValue());
                } while (Accept(','));
                Expect(']');
            }
        } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
            value = ReadNumber();
        } else if (IsNameStart(c)) {
            value.kind = FormValue::Kind::Identifier;
            value.text = ReadName("a value");
        } else {
            Fail("unexpected character " + Quote(std::string(1, c)) + " where a value belongs");
        }
        return value;
    }

    FormValue ReadNumber() {
        SkipBlanks();
        FormValue value;
        value.kind = FormValue::Kind::Number;
        value.line = FLine;
        const std::size_t start = FPos;
        if (!AtEnd() && (Peek() == '-' || Peek() == '+')) {
            ++FPos;
        }
        // Takes the whole run of letters, digits and dots, so that 12px is reported as one bad
        // number and not read as 12 followed by a stray name. A sign continues the number only
        // after e or E: 1e-3 is one number, while 1-3 stops after the 1. A sign at the very start
        // was consumed above, so FPos - 1 stays within the text.
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '.' ||
                            ((Peek() == '-' || Peek() == '+') &&
                             (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E')))) {
            ++FPos;
        }
        value.text = std::string(FText.substr(start, FPos - start));
        std::string_view digits = value.text;
        // std::from_chars takes a leading minus but no plus. Only the view is shortened;
        // value.text keeps the spelling for messages.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        // The end check rejects numbers that are valid only in part: for 1.2.3 the conversion
        // stops after 1.2. The finite check is needed because from_chars also accepts inf and nan,
        // which get here as -inf, for example.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !std::isfinite(value.number)) {
            Fail("invalid number " + Quote(value.text));
        }
        return value;
    }

    std::string ReadString() {
        ++FPos;  // opening quote
        std::string result;
        while (true) {
            // A string must end on its own line. As no newline is ever consumed here, the line
            // counter needs no care, and a missing quote is reported where the string began.
            if (AtEnd() || Peek() == '\n') {
                Fail("string is not closed");
            }
            const char c = FText[FPos++];
            if (c == '"') {
                return result;
            }
            if (c == '\\') {
                if (AtEnd()) {
                    Fail("string is not closed");
                }
                const char escaped = FText[FPos++];
                switch (escaped) {
                    case '"':
                    case '\\':
                        result += escaped;
                        break;
                    case 'n':
                        result += '\n';
                        break;
                    default:
                        Fail("unknown escape \\" + std::string(1, escaped) + " in a string");
                }
            } else {
                result += c;
            }
        }
    }

    // A name: letters, digits and '_', with '.' joining parts (Font.Name).
    std::string ReadName(const std::string& what) {
        SkipBlanks();
        FNameLine = FLine;
        if (AtEnd() || !IsNameStart(Peek())) {
            Fail("expected " + what +
                 (AtEnd() ? " before the end" : ", found " + Quote(PeekWord())));
        }
        const std::size_t start = FPos;
        // A dot belongs to the name only if a new part starts right after it: Font.Name is one
        // name, but Font.5 ends before the dot.
        while (!AtEnd() && (IsNamePart(Peek()) || (Peek() == '.' && FPos + 1 < FText.size() &&
                                                   IsNameStart(FText[FPos + 1])))) {
            ++FPos;
        }
        return std::string(FText.substr(start, FPos - start));
    }

    static bool IsNameStart(char c) {
        // The cast matters for bytes above 127: where char is signed they are negative, which
        // std::isalpha does not allow.
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IsNamePart(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    void SkipBlanks() {
        // The one place that counts lines, so no other function may step over a newline.
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++FPos;
            } else if (c == '#') {
                // Stops in front of the newline, which the next turn of the outer loop then
                // counts.
                while (!AtEnd() && Peek() != '\n') {
                    ++FPos;
                }
            } else {
                return;
            }
        }
    }

    bool Accept(char c) {
        SkipBlanks();
        if (!AtEnd() && Peek() == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        // Accept has skipped blanks even when it fails, so the message gives the line of the word
        // found instead, which may lie below the line that lacks the character.
        if (!Accept(c)) {
            Fail("expected '" + std::string(1, c) + "'" +
                 (AtEnd() ? " before the end" : ", found " + Quote(PeekWord())));
        }
    }

    std::string PeekWord() const {
        std::size_t end = FPos;
        while (end < FText.size() && !std::isspace(static_cast<unsigned char>(FText[end]))) {
            ++end;
        }
        // At least one character is taken, since a form feed, say, is a space to std::isspace but
        // not to SkipBlanks and would otherwise be quoted as nothing.
        return std::string(FText.substr(FPos, std::max<std::size_t>(end - FPos, 1)));
    }

    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }

    bool AtEnd() const { return FPos >= FText.size(); }
    // Has no bounds check; callers test AtEnd first.
    char Peek() const { return FText[FPos]; }

    [[noreturn]] void Fail(const std::string& message) const { FailAt(FLine, message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const {
        throw FormError(FSource, line, message);
    }

    std::string_view FText;
    std::string_view FSource;
    std::size_t FPos = 0;
    int FLine = 1;
    int FNameLine = 1;
};

}  // namespace

FormTree ParseFormDescription(std::string_view text, std::string_view sourceName) {
    return Parser(text, sourceName).ParseTree();
}

}  // namespace ui
