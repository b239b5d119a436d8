/*
 * Passes each specific kind of object on to the Visit overload for the base class. The cast
 * selects that virtual overload, so a visitor overriding it alone receives every kind; without the
 * cast each method would call itself endlessly.
 */
#include "scene/SceneVisitor.h"

#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"

namespace scene {

void SceneVisitor::Visit(TGLCamera& camera) {
    Visit(static_cast<TGLBaseSceneObject&>(camera));
}
void SceneVisitor::Visit(TGLLightSource& light) {
    Visit(static_cast<TGLBaseSceneObject&>(light));
}
void SceneVisitor::Visit(TGLDummyCube& cube) {
    Visit(static_cast<TGLBaseSceneObject&>(cube));
}
void SceneVisitor::Visit(TGLTeapot& teapot) {
    Visit(static_cast<TGLBaseSceneObject&>(teapot));
}
void SceneVisitor::Visit(TGLSpaceText& text) {
    Visit(static_cast<TGLBaseSceneObject&>(text));
}

}  // namespace scene
