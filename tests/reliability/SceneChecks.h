#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class TfMain;

namespace scene {
class TGLTeapot;
}

namespace reliability {

// What the main window's handlers change, copied so that a step can be compared with the state
// before it.
struct WindowState {
    glm::vec3 camera{0.0f};  // GLCamera1, absolute
    glm::vec3 target{0.0f};  // GLDummyCube1, absolute
    glm::vec4 teapotDirection{0.0f};
    glm::vec4 teapotUp{0.0f};
    glm::vec4 teapotScale{0.0f};
    std::int32_t anchorX = 0;
    std::int32_t anchorY = 0;
    bool animate = false;
    bool addEnabled = false;
    std::size_t cubeChildren = 0;
};

WindowState Capture(const TfMain& form);

// The teapot that "Add" put into the scene, or null.
const scene::TGLTeapot* AddedTeapot(const TfMain& form);

// What must hold after every step, whatever the input was: an empty string when it does,
// otherwise what is wrong. `addClicked`: whether "Add" has been clicked since the window opened.
std::string SoundnessFault(const TfMain& form, bool addClicked);

// The camera offset from its target scaled by `ratio`, when that is what the wheel must do, or
// left as it was, when the scaled offset would leave the range the program keeps it in. Empty
// when `after` is one of the two (or, within rounding of the range's ends, either).
std::string ZoomFault(glm::vec3 offsetBefore, glm::vec3 offsetAfter, float ratio);

// The ratio a wheel turn of `delta` must scale the camera distance by: 1.1 per notch of 120.
float WheelZoomRatio(int delta);

// Each scale factor multiplied (or divided) by 1.5, or left as it was where the result would
// leave [1e-30, 1e30] in magnitude.
std::string ScaleStepFault(glm::vec4 before, glm::vec4 after, bool up);

// The signed angle in radians that turns `from` into `to` about `axis` (counter-clockwise seen
// from the tip of the axis is positive).
double SignedAngleAbout(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

std::string Describe(glm::vec3 v);
std::string Describe(glm::vec4 v);

}  // namespace reliability
