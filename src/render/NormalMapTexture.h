#pragma once

#include "geometry/Mesh.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace render {

// A mesh's normal map as a texture, looked up bilinearly between texel centres.
class NormalMapTexture {
  public:
    NormalMapTexture(GlFunctions& gl, const geometry::NormalMap& map);

    // Binds it to texture unit 0.
    void Bind(GlFunctions& gl) const;

  private:
    GlTexture FTexture;
};

}  // namespace render
