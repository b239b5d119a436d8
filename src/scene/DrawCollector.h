#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scene/DrawList.h"

namespace scene {

class BuildScheduler;
class TGLBaseSceneObject;
class TGLCamera;

// A viewer's size in logical (96 dpi) pixels, and how many device pixels make one.
struct ViewerSize {
    float width = 0.0f;
    float height = 0.0f;
    float pixelRatio = 1.0f;
};

// Prepares each frame of a camera's view as a draw list: asks every object of the scene what it
// shows, which builds whatever a change made stale (a text's letters, a teapot level the view now
// needs), and marks each mesh draw with the object it came from. All of it happens before any GL
// call of the frame, which then only draws the list. A fault met on the way (a font that cannot
// be had) leaves that object out and is kept, each distinct fault once, for the caller to report
// after the frame.
class DrawCollector {
  public:
    // The frame of `camera`'s scene for a viewer of that size; none when nothing can be drawn
    // (no scene, or a viewer without area). Valid until the next call or Release().
    const DrawList* Collect(TGLCamera& camera, const ViewerSize& size);

    std::vector<std::string> TakeFaults();
    // Where the levels of detail the frames ask for are built between frames; none: at once.
    void SetBuilds(BuildScheduler* builds) { FBuilds = builds; }
    // Whether the meshes' edges are wanted with them: built as part of a level's build then.
    void WantEdges(bool wanted) { FEdgesWanted = wanted; }
    // Lets go of the last frame's geometry once it is drawn.
    void Release() { FList.Clear(); }

  private:
    void CollectObject(TGLBaseSceneObject& object);
    void MarkDraws(const TGLBaseSceneObject& object, std::size_t firstDraw);

    DrawList FList;
    std::vector<std::string> FFaults;
    BuildScheduler* FBuilds = nullptr;
    bool FEdgesWanted = false;
};

}  // namespace scene
