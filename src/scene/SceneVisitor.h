#pragma once

namespace scene {

class TGLBaseSceneObject;
class TGLCamera;
class TGLLightSource;
class TGLDummyCube;
class TGLTeapot;
class TGLSpaceText;

// Walks the kinds of scene object; a kind the visitor does not care about falls back to the base.
class SceneVisitor {
  public:
    virtual ~SceneVisitor() = default;
    virtual void Visit(TGLBaseSceneObject&) {}
    virtual void Visit(TGLCamera& camera);
    virtual void Visit(TGLLightSource& light);
    virtual void Visit(TGLDummyCube& cube);
    virtual void Visit(TGLTeapot& teapot);
    virtual void Visit(TGLSpaceText& text);
};

}  // namespace scene
