/*
 * Judges the main window's scene after each step of a test and puts any fault into words. One
 * group of checks looks at a single moment: the camera, the teapots, the cube's children and the
 * Add button. The other compares values from before and after a step with what the step must have
 * done, computed here in double precision so that rounding in the program's floats stands out from
 * real errors. Throughout, an empty string means no fault, and the first fault found is the one
 * returned.
 */
#include "SceneChecks.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "Main.h"

namespace reliability {

namespace {

// The camera keeps this far (radians) from the poles of its orbit; float storage of its position
// blurs the angle by far less than the slack.
constexpr double kPoleAngle = 0.025;
constexpr double kPoleSlack = 1e-5;
// The target seen from the camera must lie on the axis of view to this fraction of its distance.
constexpr double kLookAtTolerance = 1e-4;
// Relative rounding allowed between a computed and an expected float result.
constexpr double kRelativeRounding = 1e-5;

// Limits on the magnitude of a scale factor, used both for the state of an object and for judging
// a single scale step.
constexpr double kSmallestScale = 1e-30;
constexpr double kLargestScale = 1e30;
constexpr double kScaleStep = 1.5;

bool Finite(glm::vec4 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

std::string FiniteFault(const char* what, glm::vec4 value) {
    return Finite(value) ? std::string() : std::string(what) + " not finite: " + Describe(value);
}

std::string ObjectFault(const char* name, const scene::TGLBaseSceneObject& object) {
    for (const auto& [what, value] :
         {std::pair{"Position", object.Position().AsVector()},
          std::pair{"Direction", object.Direction().AsVector()},
          std::pair{"Up", object.Up().AsVector()}, std::pair{"Scale", object.Scale().AsVector()}}) {
        // The finite check has to come before the range check below: a NaN compares false with
        // both limits and would slip through there.
        std::string fault = FiniteFault(what, value);
        if (!fault.empty()) {
            return std::string(name) + " " + fault;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The sign is dropped, so a mirrored object passes, while a factor of zero fails the lower
        // limit.
        const double factor = std::fabs(object.Scale().GetCoordinate(axis));
        if (factor < kSmallestScale || factor > kLargestScale) {
            return std::string(name) +
                   " scale factor out of [1e-30, 1e30]: " + Describe(object.Scale().AsVector());
        }
    }
    return {};
}

std::string CameraFault(const TfMain& form) {
    const scene::TGLCamera& camera = *form.GLCamera1;
    if (!Finite(camera.Position().AsVector())) {
        return "camera position not finite: " + Describe(camera.Position().AsVector());
    }
    const float distance = camera.DistanceToTarget();
    // Written as a negated comparison so that NaN is caught as well as zero and negative
    // distances.
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        return "camera distance to target not positive and finite: " + std::to_string(distance);
    }
    const glm::vec3 target = form.GLDummyCube1->AbsolutePosition();
    const glm::vec4 seen = camera.ViewMatrix() * glm::vec4(target, 1.0f);
    // In eye space the camera looks along negative z. A target 5 units straight ahead is at (0, 0,
    // -5), which makes `ahead` 5 and lets x and y stray by up to 0.0005. A target behind the
    // camera gives a negative value and fails.
    const double ahead = -static_cast<double>(seen.z);
    if (!(ahead > 0.0) || std::fabs(seen.x) > kLookAtTolerance * ahead ||
        std::fabs(seen.y) > kLookAtTolerance * ahead) {
        return "camera does not look at its target: the target is at " + Describe(glm::vec3(seen)) +
               " in eye space";
    }
    const glm::dvec3 offset = glm::dvec3(camera.AbsolutePosition()) - glm::dvec3(target);
    // The angle is 0 straight above the target and pi straight below it, so both ends of the range
    // are barred, each with the same slack.
    const double poleAngle = std::acos(glm::dot(glm::normalize(offset), glm::dvec3(0, 1, 0)));
    if (poleAngle < kPoleAngle - kPoleSlack ||
        poleAngle > std::numbers::pi - kPoleAngle + kPoleSlack) {
        return "camera closer to a pole of its orbit than 0.025 rad: angle to up " +
               std::to_string(poleAngle);
    }
    return {};
}

}  // namespace

std::string Describe(glm::vec3 v) {
    std::ostringstream text;
    // Nine significant digits are enough to tell any two different floats apart, so 0.1f prints as
    // 0.100000001. Tests also compare these strings directly.
    text.precision(9);
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

std::string Describe(glm::vec4 v) {
    std::ostringstream text;
    text.precision(9);
    text << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
    return text.str();
}

WindowState Capture(const TfMain& form) {
    WindowState state;
    state.camera = form.GLCamera1->AbsolutePosition();
    state.target = form.GLDummyCube1->AbsolutePosition();
    state.teapotDirection = form.GLTeapot1->Direction().AsVector();
    state.teapotUp = form.GLTeapot1->Up().AsVector();
    state.teapotScale = form.GLTeapot1->Scale().AsVector();
    state.anchorX = form.DragAnchorX();
    state.anchorY = form.DragAnchorY();
    state.animate = form.CheckBox1->Checked();
    state.addEnabled = form.Button1->Enabled();
    state.cubeChildren = form.GLDummyCube1->Count();
    return state;
}

const scene::TGLTeapot* AddedTeapot(const TfMain& form) {
    const scene::TGLDummyCube& cube = *form.GLDummyCube1;
    for (std::size_t i = 0; i < cube.Count(); ++i) {
        // The cast passes over children of other types, and the pointer comparison leaves out the
        // teapot that belongs to the form itself.
        const auto* teapot = dynamic_cast<const scene::TGLTeapot*>(&cube.Children(i));
        if (teapot != nullptr && teapot != form.GLTeapot1) {
            return teapot;
        }
    }
    return nullptr;
}

std::string SoundnessFault(const TfMain& form, bool addClicked) {
    std::string fault = CameraFault(form);
    if (fault.empty()) {
        fault = ObjectFault("GLTeapot1", *form.GLTeapot1);
    }
    // Looked up even when a fault is already known, since the child check further down needs it
    // too.
    const scene::TGLTeapot* added = AddedTeapot(form);
    if (fault.empty() && added != nullptr) {
        fault = ObjectFault("added teapot", *added);
    }
    if (!fault.empty()) {
        return fault;
    }
    // The form starts with three children under the cube and Add brings a fourth. The presence of
    // the added teapot is checked as well, because the right count alone would not show that the
    // new child is a teapot.
    const std::size_t expectedChildren = addClicked ? 4 : 3;
    if (form.GLDummyCube1->Count() != expectedChildren || (added != nullptr) != addClicked) {
        return "GLDummyCube1 has " + std::to_string(form.GLDummyCube1->Count()) +
               " children (expected " + std::to_string(expectedChildren) + ")";
    }
    // The button must be enabled exactly while Add has not been clicked, so the two flags being
    // equal is the fault.
    if (form.Button1->Enabled() == addClicked) {
        return addClicked ? "Add is enabled again after it was clicked"
                          : "Add is disabled before it was clicked";
    }
    return {};
}

float WheelZoomRatio(int delta) {
    // Part notches and backward turns follow the same curve: 240 gives 1.21, 60 about 1.049, -120
    // about 0.909, and 0 leaves the distance alone.
    return static_cast<float>(std::pow(1.1L, static_cast<long double>(delta) / 120.0L));
}

std::string ZoomFault(glm::vec3 offsetBefore, glm::vec3 offsetAfter, float ratio) {
    // Squaring in double keeps the test itself from overflowing where the program's float would.
    // An offset of (0, 0, 10) with ratio 1.1 gives 11, squared 121: well inside the range, so the
    // camera must end within 0.00011 of that point.
    const glm::dvec3 scaled = glm::dvec3(offsetBefore) * static_cast<double>(ratio);
    const double squared = glm::dot(scaled, scaled);
    const bool unchanged = offsetAfter == offsetBefore;
    const bool isScaled =
        glm::length(glm::dvec3(offsetAfter) - scaled) <= kRelativeRounding * std::sqrt(squared);
    // The program keeps the squared length of the offset a normal float.
    const bool clearlyInside = std::isfinite(squared) && squared >= 4.0 * FLT_MIN &&
                               squared <= 0.25 * FLT_MAX && std::isfinite(ratio);
    // Between clearly inside and clearly outside lies a band from a quarter to four times each
    // limit of the squared length, a factor of two in distance. There rounding may decide either
    // way, so both flags are false and only the last check applies.
    const bool clearlyOutside = !std::isfinite(squared) || !std::isfinite(ratio) ||
                                squared < 0.25 * FLT_MIN || squared > 4.0 * FLT_MAX;
    if (clearlyInside && !isScaled) {
        return "wheel zoom by " + std::to_string(ratio) + " moved the camera offset from " +
               Describe(offsetBefore) + " to " + Describe(offsetAfter) + ", expected " +
               Describe(glm::vec3(scaled));
    }
    if (clearlyOutside && !unchanged) {
        return "wheel zoom by " + std::to_string(ratio) + " out of range moved the camera offset " +
               "from " + Describe(offsetBefore) + " to " + Describe(offsetAfter);
    }
    if (!isScaled && !unchanged) {
        return "wheel zoom by " + std::to_string(ratio) + " neither scaled nor kept the offset " +
               Describe(offsetBefore) + ": " + Describe(offsetAfter);
    }
    return {};
}

std::string ScaleStepFault(glm::vec4 before, glm::vec4 after, bool up) {
    // Each axis is judged on its own, so one factor may stay put at its limit while the others
    // step. Going up, 2 must become 3, but 1e30 would become 1.5e30 and must stay as it was.
    for (int axis = 0; axis < 3; ++axis) {
        const double old = before[axis];
        const double stepped = up ? old * kScaleStep : old / kScaleStep;
        const double magnitude = std::fabs(stepped);
        const double slack = kRelativeRounding * magnitude;
        const bool clearlyInside =
            magnitude >= kSmallestScale + slack && magnitude <= kLargestScale - slack;
        const bool clearlyOutside =
            magnitude < kSmallestScale - slack || magnitude > kLargestScale + slack;
        const bool isStepped = std::fabs(after[axis] - stepped) <= slack;
        const bool unchanged = after[axis] == before[axis];
        // The last condition covers results within the slack of a limit, where stepping and
        // staying are both accepted but a third value is not.
        if ((clearlyInside && !isStepped) || (clearlyOutside && !unchanged) ||
            (!isStepped && !unchanged)) {
            return std::string(up ? "Scale Up" : "Scale Dn") + " turned scale " + Describe(before) +
                   " into " + Describe(after);
        }
    }
    if (after.w != before.w) {
        return "a scale step changed the scale's w: " + Describe(after);
    }
    return {};
}

double SignedAngleAbout(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const glm::dvec3 a = glm::normalize(glm::dvec3(from));
    const glm::dvec3 b = glm::normalize(glm::dvec3(to));
    const glm::dvec3 n = glm::normalize(glm::dvec3(axis));
    // The cross product along the axis gives the sine and the dot product the cosine, so atan2
    // yields a sign and the full range from -pi to pi. From x to y about z is +pi/2, and from y to
    // x is -pi/2. This is the true turn only when both vectors are perpendicular to the axis, and
    // a zero vector gives NaN.
    return std::atan2(glm::dot(glm::cross(a, b), n), glm::dot(a, b));
}

}  // namespace reliability
