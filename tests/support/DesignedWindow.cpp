/*
 * Reads the main window's design out of the form description as plain text, building no window.
 * The text is loaded once and kept, and a lookup scans it from the top, counting braces to stay in
 * the named component's block. Designed() fills its structure from such lookups on first use. A
 * missing file or property comes out as an exception, and the next call then tries again, since a
 * static whose initialiser throws stays unset.
 */
#include "DesignedWindow.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t\r");
    // For a line of only "\r", `first` is 0 and `last` is npos, so the length wraps round to 0 and
    // the result is still empty.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Required(const std::string& component, const std::string& property) {
    const std::string value = DesignedProperty(component, property);
    if (value.empty()) {
        throw std::runtime_error("the form description sets no " + property + " of " + component);
    }
    return value;
}

// What follows `name` at the start of `line`, after blanks, when that is `separator`; empty
// otherwise.
std::string AfterName(const std::string& line, const std::string& name, char separator) {
    const std::string text = Trimmed(line);
    if (!text.starts_with(name)) {
        return {};
    }
    // The separator must come next, so looking for "Client" in "ClientWidth = 5" leaves "Width =
    // 5" and does not match.
    const std::string rest = Trimmed(text.substr(name.size()));
    return !rest.empty() && rest.front() == separator ? Trimmed(rest.substr(1)) : std::string();
}

int Number(const std::string& component, const std::string& property) {
    return std::stoi(Required(component, property));
}

// "(x, y, z, w)" as written for positions.
glm::dvec3 Point(const std::string& component, const std::string& property) {
    std::istringstream text(Required(component, property));
    char separator = 0;
    glm::dvec3 point(0.0);
    // For "(1, 2, 3, 1)" the separator reads take the bracket and two commas, giving (1, 2, 3);
    // the fourth number stays unread.
    text >> separator >> point.x >> separator >> point.y >> separator >> point.z;
    return point;
}

DesignedWindow Read() {
    DesignedWindow design;
    const std::string caption = Required("fMain", "Caption");
    design.caption = caption.substr(1, caption.size() - 2);  // without its quotes
    design.clientWidth = Number("fMain", "ClientWidth");
    design.clientHeight = Number("fMain", "ClientHeight");
    design.panelHeight = Number("Panel1", "Height");
    design.viewerWidth = Number("GLSceneViewer1", "Width");
    design.viewerHeight = Number("GLSceneViewer1", "Height");
    design.cameraPosition = Point("GLCamera1", "Position");
    design.focalLength = std::stod(Required("GLCamera1", "FocalLength"));
    return design;
}

}  // namespace

const std::string& MainFormText() {
    static const std::string text = [] {
        std::ifstream file(MIRBO_MAIN_FORM_FILE);
        std::ostringstream content;
        content << file.rdbuf();
        if (!file || content.str().empty()) {
            throw std::runtime_error("cannot read " MIRBO_MAIN_FORM_FILE);
        }
        return content.str();
    }();
    return text;
}

std::string DesignedProperty(const std::string& component, const std::string& property) {
    std::istringstream lines(MainFormText());
    int depth = 0;  // inside the component's block: 1 at its own level
    for (std::string line; std::getline(lines, line);) {
        if (depth == 0) {
            // "Name: Kind {"
            const std::string kind = AfterName(line, component, ':');
            depth = !kind.empty() && kind.back() == '{' ? 1 : 0;
            continue;
        }
        const std::string value = AfterName(line, property, '=');
        // A property of the same name in a nested component is met at depth 2 or more and passed
        // over.
        if (depth == 1 && !value.empty()) {
            return value;
        }
        for (const char c : line) {
            // Braces count only after the property test: a child's opening line raises the depth
            // for the lines below it, and the component's own "}" brings it to 0, which ends the
            // search.
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        }
        if (depth == 0) {
            break;
        }
    }
    return {};
}

const DesignedWindow& Designed() {
    static const DesignedWindow design = Read();
    return design;
}

}  // namespace testsupport
