/*
 * Derives view and projection from a scene node's transform, its lens values and an optional
 * target. Orbiting and zooming compute a new world position from the target's, and
 * SetAbsolutePosition writes it back as a local one, so it is the camera's node that moves.
 * Without a target both do nothing, and the view follows the node's own direction.
 */
#include "scene/Camera.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace scene {

namespace {

const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

void TGLCamera::SetFocalLength(float value) {
    FFocalLength = value;
    StructureChanged();
}

void TGLCamera::SetDepthOfView(float value) {
    FDepthOfView = value;
    StructureChanged();
}

void TGLCamera::SetTargetObject(TGLBaseSceneObject* target) {
    // Not owned: the target has to outlive its use here, or be replaced first.
    FTargetObject = target;
    StructureChanged();
}

glm::vec3 TGLCamera::AbsoluteUp() const {
    // The 3x3 part leaves out the parent's translation; normalising then undoes any change of
    // length from its scale.
    const glm::mat3 parentRotation =
        Parent() != nullptr ? glm::mat3(Parent()->AbsoluteMatrix()) : glm::mat3(1.0f);
    return glm::normalize(parentRotation * Up().AsVector3());
}

void TGLCamera::SetAbsolutePosition(const glm::vec3& position) {
    glm::vec3 local = position;
    if (Parent() != nullptr) {
        // Position is relative to the parent: under an unrotated, unscaled parent at (5, 0, 0),
        // world (7, 0, 0) is stored as (2, 0, 0).
        local = glm::vec3(glm::inverse(Parent()->AbsoluteMatrix()) * glm::vec4(position, 1.0f));
    }
    Position().SetPoint(local);
}

void TGLCamera::MoveAroundTarget(float pitchDelta, float turnDelta) {
    if (FTargetObject == nullptr) {
        return;
    }
    SetAbsolutePosition(scene::MoveAroundTarget(AbsolutePosition(),
                                                FTargetObject->AbsolutePosition(), AbsoluteUp(),
                                                pitchDelta, turnDelta));
}

void TGLCamera::AdjustDistanceToTarget(float distanceRatio) {
    if (FTargetObject == nullptr) {
        return;
    }
    SetAbsolutePosition(scene::AdjustDistanceToTarget(
        AbsolutePosition(), FTargetObject->AbsolutePosition(), distanceRatio));
}

float TGLCamera::DistanceToTarget() const {
    return FTargetObject != nullptr
               ? glm::distance(AbsolutePosition(), FTargetObject->AbsolutePosition())
               : 0.0f;
}

glm::vec3 TGLCamera::LookAtPoint() const {
    if (FTargetObject != nullptr) {
        return FTargetObject->AbsolutePosition();
    }
    return AbsolutePosition() + glm::mat3(AbsoluteMatrix()) * Direction().AsVector3();
}

glm::mat4 TGLCamera::ViewMatrix() const {
    // Takes the world's up, not AbsoluteUp, which serves the orbiting.
    return scene::ViewMatrix(AbsolutePosition(), LookAtPoint(), kWorldUp);
}

std::optional<Projection> TGLCamera::ProjectionFor(float viewerWidth, float viewerHeight) const {
    return ComputeProjection(FFocalLength, FDepthOfView, viewerWidth, viewerHeight);
}

}  // namespace scene
