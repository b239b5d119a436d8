#pragma once

#include <memory>

namespace scene {

// Geometry that the objects of one kind share: built when the first of them asks for it and gone
// with the last one that holds it. `cache` is the kind's own, `build` makes the geometry.
template <class Geometry, class Build>
std::shared_ptr<const Geometry> SharedGeometry(std::weak_ptr<const Geometry>& cache, Build build) {
    std::shared_ptr<const Geometry> geometry = cache.lock();
    if (!geometry) {
        geometry = std::make_shared<const Geometry>(build());
        cache = geometry;
    }
    return geometry;
}

}  // namespace scene
