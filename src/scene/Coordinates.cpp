/*
 * Stores four coordinates and runs the owner's callback after each setter has written its value,
 * so the callback already sees the new state. A bad index throws before anything changes.
 */
#include "scene/Coordinates.h"

#include <stdexcept>

namespace scene {

TGLCustomCoordinates::TGLCustomCoordinates(glm::vec4 initial, std::function<void()> onChange)
    : FValue(initial), FOnChange(std::move(onChange)) {}

float TGLCustomCoordinates::GetCoordinate(int index) const {
    if (index < 0 || index > 3) {
        throw std::out_of_range("coordinate index " + std::to_string(index) + " is out of range");
    }
    return FValue[index];
}

// Notifies even when the value is the same as before.
void TGLCustomCoordinates::SetCoordinate(int index, float value) {
    if (index < 0 || index > 3) {
        throw std::out_of_range("coordinate index " + std::to_string(index) + " is out of range");
    }
    FValue[index] = value;
    Changed();
}

void TGLCustomCoordinates::SetPoint(const glm::vec3& value) {
    FValue = glm::vec4(value, FValue.w);
    Changed();
}

void TGLCustomCoordinates::SetVector(const glm::vec4& value) {
    FValue = value;
    Changed();
}

// An empty callback is allowed and means nobody is told.
void TGLCustomCoordinates::Changed() {
    if (FOnChange) {
        FOnChange();
    }
}

}  // namespace scene
