#pragma once

#include <optional>

#include <glm/mat4x4.hpp>

#include "scene/BaseSceneObject.h"
#include "scene/CameraMath.h"

namespace scene {

// A perspective camera that always looks at its target object, keeping the world's up (0, 1, 0).
class TGLCamera : public TGLBaseSceneObject {
  public:
    float FocalLength() const { return FFocalLength; }
    void SetFocalLength(float value);
    float DepthOfView() const { return FDepthOfView; }
    void SetDepthOfView(float value);

    TGLBaseSceneObject* TargetObject() const { return FTargetObject; }
    void SetTargetObject(TGLBaseSceneObject* target);

    // Moves the camera on the sphere around its target: pitch and turn in degrees.
    void MoveAroundTarget(float pitchDelta, float turnDelta);
    // Scales the camera's distance to its target; does nothing without a target.
    void AdjustDistanceToTarget(float distanceRatio);
    float DistanceToTarget() const;

    // The point the camera looks at: its target's absolute position, or straight ahead.
    glm::vec3 LookAtPoint() const;
    glm::mat4 ViewMatrix() const;
    // The view volume for a viewer of that size in logical pixels; none for an empty viewer.
    std::optional<Projection> ProjectionFor(float viewerWidth, float viewerHeight) const;

  private:
    glm::vec3 AbsoluteUp() const;
    void SetAbsolutePosition(const glm::vec3& position);

    float FFocalLength = 50.0f;
    float FDepthOfView = 100.0f;
    TGLBaseSceneObject* FTargetObject = nullptr;
};

}  // namespace scene
