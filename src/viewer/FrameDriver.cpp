#include "viewer/FrameDriver.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace viewer {

namespace {

// The C library keeps large freed blocks in its heap, resident, for the next allocation. Geometry
// let go (a teapot level or a text's curves zoomed past, with its GPU copy) is up to megabytes
// that will not be asked for again soon: it goes back to the system once the frame is shown.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void FrameDriver::Draw(render::Renderer& renderer, scene::TGLCamera* camera,
                       const render::FrameTarget& target) {
    // The texts' edges, which the renderer's outlines are found from, are built with their levels
    // of detail only when its smoothing draws outlines (the teapot's always are: the renderer
    // also finds from them which of its triangles can show).
    FCollector.WantEdges(renderer.ActiveSmoothing().smoothOutlines);
    const scene::DrawList* frame =
        camera != nullptr ? FCollector.Collect(*camera, target.viewer) : nullptr;
    if (frame != nullptr) {
        renderer.Draw(*frame, target);
    } else {
        renderer.Clear(target);
    }
}

// Letting go of the frame's geometry first frees the GPU copies of whatever has gone.
void FrameDriver::Release(render::Renderer& renderer) {
    FCollector.Release();
    if (renderer.ReleaseUnused()) {
        ReturnFreedMemory();
    }
}

}  // namespace viewer
