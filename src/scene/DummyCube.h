#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "scene/BaseSceneObject.h"

namespace scene {

// An invisible grouping node that can show itself as a wire cube of edge CubeSize in its edge
// colour, with its three axes drawn through its origin.
class TGLDummyCube : public TGLBaseSceneObject {
  public:
    float CubeSize() const { return FCubeSize; }
    void SetCubeSize(float value);
    bool ShowAxes() const { return FShowAxes; }
    void SetShowAxes(bool value);
    bool VisibleAtRunTime() const { return FVisibleAtRunTime; }
    void SetVisibleAtRunTime(bool value);
    // Red, green and blue, each from 0 to 1.
    glm::vec3 EdgeColor() const { return FEdgeColor; }
    void SetEdgeColor(const glm::vec3& value);

    void CollectDrawing(DrawList& list, const DrawContext& context) override;

  private:
    float FCubeSize = 1.0f;
    bool FShowAxes = false;
    bool FVisibleAtRunTime = false;
    glm::vec3 FEdgeColor{1.0f, 1.0f, 1.0f};
    std::shared_ptr<const geometry::LineSet> FEdges;  // in the edge colour, made when first drawn
    std::shared_ptr<const geometry::LineSet> FAxes;
};

}  // namespace scene
