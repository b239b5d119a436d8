#pragma once

#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace scene {

// Four single-precision values (x, y, z, w) held by a scene object: a position (w = 1), a scale
// (w = 0) or a direction. Every change notifies the owning object.
class TGLCustomCoordinates {
  public:
    TGLCustomCoordinates(glm::vec4 initial, std::function<void()> onChange);

    float GetCoordinate(int index) const;
    void SetCoordinate(int index, float value);

    float X() const { return FValue.x; }
    float Y() const { return FValue.y; }
    float Z() const { return FValue.z; }

    glm::vec3 AsVector3() const { return glm::vec3(FValue); }
    const glm::vec4& AsVector() const { return FValue; }
    void SetPoint(const glm::vec3& value);  // x, y, z; w stays
    void SetVector(const glm::vec4& value);

  private:
    void Changed();

    glm::vec4 FValue;
    std::function<void()> FOnChange;
};

}  // namespace scene
