#pragma once

#include <string>
#include <vector>

#include "render/Renderer.h"
#include "scene/DrawCollector.h"

namespace scene {
class BuildScheduler;
class TGLCamera;
}  // namespace scene

namespace viewer {

// Runs each frame of a camera's view in one order: the scene's draw list collected, drawn,
// presented, then let go of. The geometry of objects that have gone is freed with its GPU copies
// once the frame is presented, and the memory it took given back to the system then: that cost
// never sits between a frame and the screen. The window and the offscreen renderer both draw
// through it.
class FrameDriver {
  public:
    // One frame of `camera`'s view into `target`, shown by `present()`; the target is only
    // cleared when there is nothing to draw (no camera, no scene, no area).
    template <class Present>
    void Run(render::Renderer& renderer, scene::TGLCamera* camera,
             const render::FrameTarget& target, Present&& present) {
        Draw(renderer, camera, target);
        present();
        Release(renderer);
    }

    // Where the levels of detail the frames ask for are built between frames; none: at once.
    void SetBuilds(scene::BuildScheduler* builds) { FCollector.SetBuilds(builds); }

    // Faults met while collecting the frames run so far, each distinct fault once.
    std::vector<std::string> TakeFaults() { return FCollector.TakeFaults(); }

  private:
    void Draw(render::Renderer& renderer, scene::TGLCamera* camera,
              const render::FrameTarget& target);
    void Release(render::Renderer& renderer);

    scene::DrawCollector FCollector;
};

}  // namespace viewer
