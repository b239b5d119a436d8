#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/Component.h"
#include "scene/Coordinates.h"

namespace scene {

class TGLScene;
class DrawList;
struct DrawContext;

// A node of the scene graph: a transform (position, direction, up, scale) relative to its parent,
// and its children in order, which it owns and destroys with itself. Every change to the
// transform or the children notifies the scene, which invalidates its viewers.
class TGLBaseSceneObject : public core::TComponent {
  public:
    TGLBaseSceneObject();
    ~TGLBaseSceneObject() override;

    TGLCustomCoordinates& Position() { return FPosition; }
    TGLCustomCoordinates& Direction() { return FDirection; }
    TGLCustomCoordinates& Up() { return FUp; }
    TGLCustomCoordinates& Scale() { return FScale; }
    const TGLCustomCoordinates& Position() const { return FPosition; }
    const TGLCustomCoordinates& Direction() const { return FDirection; }
    const TGLCustomCoordinates& Up() const { return FUp; }
    const TGLCustomCoordinates& Scale() const { return FScale; }

    // Rotates the up vector about the direction by `angle` degrees, clockwise as seen from the
    // tip of the direction vector.
    void Roll(float angle);

    // Appends the child, makes this object its parent and puts it into this object's scene. A new
    // object has no parent; one that has is owned there and cannot be handed over.
    void AddChild(std::unique_ptr<TGLBaseSceneObject> child);
    TGLBaseSceneObject* Parent() const { return FParent; }
    TGLScene* Scene() const { return FScene; }
    std::size_t Count() const { return FChildren.size(); }
    TGLBaseSceneObject& Children(std::size_t index) const { return *FChildren.at(index); }

    const glm::mat4& LocalMatrix() const;
    const glm::mat4& AbsoluteMatrix() const;
    glm::vec3 AbsolutePosition() const;

    // Hands the renderer what this object shows, placed in the world; the object alone, not its
    // children. Nothing, unless a kind of object shows something.
    virtual void CollectDrawing(DrawList& list, const DrawContext& context);

  protected:
    // Tells the scene that something about this object that is drawn has changed.
    void StructureChanged();

  private:
    void TransformationChanged();
    void InvalidateAbsolute();
    void SetScene(TGLScene* scene);

    TGLCustomCoordinates FPosition;
    TGLCustomCoordinates FDirection;
    TGLCustomCoordinates FUp;
    TGLCustomCoordinates FScale;
    TGLBaseSceneObject* FParent = nullptr;
    TGLScene* FScene = nullptr;
    std::vector<std::unique_ptr<TGLBaseSceneObject>> FChildren;

    mutable glm::mat4 FLocalMatrix{1.0f};
    mutable glm::mat4 FAbsoluteMatrix{1.0f};
    mutable bool FLocalValid = false;
    mutable bool FAbsoluteValid = false;

    friend class TGLScene;
};

}  // namespace scene
