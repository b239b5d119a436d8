#version 330 core

// Per-pixel lighting from one point light, in eye space. Faces seen from behind (the inside of
// the teapot shows through its open rims) are lit with their normal turned toward the viewer.
// With OUTLINE defined, drawn along an outline's edge: the surface's colour covers each pixel by
// the share of it that lies within half a pixel of the edge, beyond the edge about the share the
// surface covers.

in vec4 vEyePosition;
in vec4 vEyeNormal;
#ifdef OUTLINE
flat in vec4 vEdge;
#endif

uniform vec3 uLightEyePosition;
// The light's and the material's colours multiplied out, the light's divided by its attenuation.
uniform vec3 uAmbientColor;
uniform vec3 uDiffuseColor;
uniform vec3 uSpecularColor;
uniform float uMaterialShininess;
uniform mat3 uNormalMatrix;

out vec4 fragColor;

// The surface's own normals, for meshes that have them sampled finely (see mesh.vert), each
// patch in a square of uNormalMapSquare x uNormalMapSquare texels of its own.
uniform sampler2D uNormalMap;
uniform float uNormalMapSquare;

// Where the normal turns by more than this across a pixel (in radians), the light can change
// within it faster than one sample shows: a band of light thinner than a pixel would show as
// dashes. There the pixel is lit as the mean of a 3 x 3 grid of samples across it, about as a
// picture with 16 times the pixels would show it; elsewhere that mean is the centre's to within
// 1/255, and one sample is taken. A software rasteriser runs the samples for every block of
// pixels that holds one such pixel: 4 x 4 samples, or a bound of 0.1, cost twice the time.
const float kTurnForFootprint = 0.3;
const int kFootprintSide = 3;

// Which way the surface faces at a point of the map: its normal, in eye space, turned toward the
// viewer on faces seen from behind.
vec3 FacingNormal(vec3 n) {
#ifndef OUTLINE
    // Lines have no back: OpenGL counts them as front-facing, though a rasteriser that draws
    // wide lines as triangles may not; an outline keeps the normal of the face it lies on.
    if (!gl_FrontFacing) {
        return -n;
    }
#endif
    return n;
}

vec3 Lit(vec3 n, vec3 toLight, vec3 halfway) {
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), uMaterialShininess) : 0.0;
    return uAmbientColor + uDiffuseColor * diffuse + uSpecularColor * specular;
}

// How many samples the pixel takes: more only where the surface's normal turns fast across it.
// The interpolated normal's slope is the triangle's, the same in all of its pixels, so the choice
// does not flicker along a band from one block of pixels to the next.
int FootprintSamples() {
#ifdef OUTLINE
    return 1;
#else
    vec3 normal = vEyeNormal.xyz;
    float turn = max(length(dFdx(normal)), length(dFdy(normal))) / length(normal);
    return vEyePosition.w >= 0.0 && turn > kTurnForFootprint ? kFootprintSide * kFootprintSide : 1;
#endif
}

void main() {
    vec3 toLight = normalize(uLightEyePosition - vEyePosition.xyz);
    vec3 halfway = normalize(toLight + normalize(-vEyePosition.xyz));
    vec2 map = vec2(vEyePosition.w, vEyeNormal.w);
    // The pixel's footprint in the map, one pixel along each of the window's axes.
    vec2 acrossX = dFdx(map);
    vec2 acrossY = dFdy(map);
    // The samples stay within the patch's own square.
    vec2 size = vec2(textureSize(uNormalMap, 0));
    vec2 square = floor(map * size / uNormalMapSquare) * uNormalMapSquare;
    vec2 low = min(map, (square + 0.5) / size);
    vec2 high = max(map, (square + uNormalMapSquare - 0.5) / size);
    int samples = FootprintSamples();
    vec3 color = vec3(0.0);
    for (int k = 0; k < samples; ++k) {
        // The centre alone, or a grid over the pixel.
        vec2 offset = samples == 1 ? vec2(0.0)
                                   : (vec2(k % kFootprintSide, k / kFootprintSide) + 0.5) /
                                             float(kFootprintSide) - 0.5;
        vec3 n = vEyeNormal.xyz;
        if (vEyePosition.w >= 0.0) {
            vec2 at = clamp(map + offset.x * acrossX + offset.y * acrossY, low, high);
            n = uNormalMatrix * textureLod(uNormalMap, at, 0.0).xyz;
        }
        color += Lit(FacingNormal(normalize(n)), toLight, halfway);
    }
    color /= float(samples);
    float coverage = 1.0;
#ifdef OUTLINE
    {
        vec2 along = vEdge.zw - vEdge.xy;
        vec2 fromEnd = gl_FragCoord.xy - vEdge.xy;
        float length2 = dot(along, along);
        float distance = length2 > 0.0 ? abs(along.x * fromEnd.y - along.y * fromEnd.x) / sqrt(length2)
                                       : length(fromEnd);
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    }
#endif
    fragColor = vec4(color, coverage);
}
