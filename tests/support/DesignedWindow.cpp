#include "DesignedWindow.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Required(const std::string& component, const std::string& property) {
    const std::string value = DesignedProperty(component, property);
    if (value.empty()) {
        throw std::runtime_error("the form description sets no " + property + " of " + component);
    }
    return value;
}

int Number(const std::string& component, const std::string& property) {
    return std::stoi(Required(component, property));
}

// "(x, y, z, w)" as written for positions.
glm::dvec3 Point(const std::string& component, const std::string& property) {
    std::istringstream text(Required(component, property));
    char separator = 0;
    glm::dvec3 point(0.0);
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
    const std::regex opening("^\\s*" + component + "\\s*:\\s*\\w+\\s*\\{\\s*$");
    const std::regex setting("^\\s*" + property + "\\s*=\\s*(.*)$");
    std::istringstream lines(MainFormText());
    int depth = 0;  // inside the component's block: 1 at its own level
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (depth == 0) {
            depth = std::regex_match(line, opening) ? 1 : 0;
            continue;
        }
        if (depth == 1 && std::regex_match(line, match, setting)) {
            return Trimmed(match[1].str());
        }
        for (const char c : line) {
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
