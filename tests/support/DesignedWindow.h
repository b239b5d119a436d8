#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace testsupport {

// The program's form description, src/Main.form, as the source tree has it.
const std::string& MainFormText();

// The main window as its form description designs it, read once from there: its caption, the
// sizes in logical pixels and the camera the view starts with.
struct DesignedWindow {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    int panelHeight = 0;
    int viewerWidth = 0;
    int viewerHeight = 0;
    glm::dvec3 cameraPosition{0.0};
    double focalLength = 0.0;
};
const DesignedWindow& Designed();

// The text of a property set in a component's own block of the form description ("Caption" of
// "fMain", "Height" of "Panel1"), as written there; empty if it is not set.
std::string DesignedProperty(const std::string& component, const std::string& property);

}  // namespace testsupport
