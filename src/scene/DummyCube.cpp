#include "scene/DummyCube.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "geometry/lines/AxisLines.h"
#include "geometry/lines/CubeEdges.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"
#include "scene/SharedGeometry.h"

namespace scene {

void TGLDummyCube::SetCubeSize(float value) {
    FCubeSize = value;
    StructureChanged();
}

void TGLDummyCube::SetShowAxes(bool value) {
    FShowAxes = value;
    StructureChanged();
}

void TGLDummyCube::SetVisibleAtRunTime(bool value) {
    FVisibleAtRunTime = value;
    StructureChanged();
}

void TGLDummyCube::SetEdgeColor(const glm::vec3& value) {
    FEdgeColor = value;
    FEdges.reset();  // the renderer lets go of the old edges' GPU copy
    StructureChanged();
}

void TGLDummyCube::CollectDrawing(DrawList& list, const DrawContext& context) {
    if (FVisibleAtRunTime) {
        if (!FEdges) {
            FEdges = std::make_shared<const geometry::LineSet>(geometry::CubeEdges(FEdgeColor));
        }
        list.AddLines(FEdges, glm::scale(AbsoluteMatrix(), glm::vec3(FCubeSize)));
    }
    if (FShowAxes) {
        if (!FAxes) {
            // Every cube's axes are the same unit lines, stretched as far as its view needs.
            static std::weak_ptr<const geometry::LineSet> shared;
            FAxes = SharedGeometry(shared, geometry::AxisLines);
        }
        // Long enough to leave the view volume on both sides wherever the camera is.
        const float reach =
            context.projection.farPlane + glm::distance(AbsolutePosition(), context.cameraPosition);
        list.AddLines(FAxes, glm::scale(AbsoluteMatrix(), glm::vec3(reach)));
    }
}

}  // namespace scene
