#include "render/NormalMapTexture.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "render/DrawState.h"

namespace render {

// The texels go to the driver as they lie in memory, read as GL_RGB and GL_FLOAT: three floats
// each, no padding between texels, rows one after another without padding (UnpackTightly).
static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && std::is_standard_layout_v<glm::vec3>,
              "a normal map texel is three tightly packed floats");

NormalMapTexture::NormalMapTexture(GlFunctions& gl, const geometry::NormalMap& map) : FTexture(gl) {
    gl.glBindTexture(GL_TEXTURE_2D, FTexture.Name());
    // Uploads may come outside a frame, after other code has changed how texels are read.
    UnpackTightly(gl);
    // Half floats keep a unit normal to within 0.0005 radians, in 8 bytes a texel where the
    // single floats given take 12; the driver converts them as it copies.
    // Worked out for the upload alone, and let go of once the driver has its copy.
    const std::vector<glm::vec3> texels = map.Texels();
    if (texels.size() !=
        static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height)) {
        throw std::logic_error("a normal map's texels do not fill its width and height");
    }
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, map.width, map.height, 0, GL_RGB, GL_FLOAT,
                    texels.data());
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
