#include "render/NormalMapTexture.h"

namespace render {

NormalMapTexture::NormalMapTexture(GlFunctions& gl, const geometry::NormalMap& map) : FTexture(gl) {
    gl.glBindTexture(GL_TEXTURE_2D, FTexture.Name());
    // Half floats keep a unit normal to within 0.0005 radians, and a software rasteriser reads
    // them about as fast as single floats, at half the memory.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, map.width, map.height, 0, GL_RGB, GL_FLOAT,
                    map.texels.data());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void NormalMapTexture::Bind(GlFunctions& gl) const {
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, FTexture.Name());
}

}  // namespace render
