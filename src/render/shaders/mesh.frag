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
uniform vec3 uLightDiffuse;
uniform float uLightConstAttenuation;
uniform vec3 uSceneAmbient;
uniform vec3 uMaterialAmbient;
uniform vec3 uMaterialDiffuse;
uniform vec3 uMaterialSpecular;
uniform float uMaterialShininess;
uniform mat3 uNormalMatrix;

out vec4 fragColor;

// The surface's own normals, for meshes that have them sampled finely (see mesh.vert).
uniform sampler2D uNormalMap;

// The surface's own normal at `at` in the normal map, in eye space: however coarse the
// triangles, where one interpolated between their corners would bend with them.
vec3 MappedEyeNormal(vec2 at) {
    return uNormalMatrix * textureLod(uNormalMap, at, 0.0).xyz;
}

vec3 Lit(vec3 eyeNormal, vec3 toLight, vec3 toEye) {
    vec3 n = normalize(eyeNormal);
#ifndef OUTLINE
    // Lines have no back: OpenGL counts them as front-facing, though a rasteriser that draws
    // wide lines as triangles may not; an outline keeps the normal of the face it lies on.
    if (!gl_FrontFacing) {
        n = -n;
    }
#endif
    float attenuation = 1.0 / max(uLightConstAttenuation, 1e-6);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        specular = pow(max(dot(n, halfway), 0.0), uMaterialShininess);
    }
    return uSceneAmbient * uMaterialAmbient +
           attenuation * uLightDiffuse * (uMaterialDiffuse * diffuse + uMaterialSpecular * specular);
}

#ifdef AVERAGED
// For triangles across which the surface turns sharply: a band lit or dark narrower than a pixel
// would show only in the pixels whose centres it happens to cross, as dashes. Where the pixel's
// footprint on the surface spans more than this many texels of the map, its shading is the
// average of samples spread along the footprint's longer side, at most kMostSamples.
const float kTexelsPerSample = 2.0;
const int kMostSamples = 8;
// The map's texels a side of each patch's square; beyond a square lie other patches'.
uniform vec2 uNormalMapSquare;

vec3 AveragedOverFootprint(vec2 at, vec3 atCentre, vec3 toLight, vec3 toEye) {
    vec2 size = vec2(textureSize(uNormalMap, 0));
    vec2 acrossX = dFdx(at) * size;
    vec2 acrossY = dFdy(at) * size;
    vec2 across = dot(acrossX, acrossX) > dot(acrossY, acrossY) ? acrossX : acrossY;
    int samples = int(clamp(ceil(length(across) / kTexelsPerSample), 1.0, float(kMostSamples)));
    // Only points within the patch's own square count, from the centre of its first texel to
    // that of its last.
    vec2 square = floor(at * size / uNormalMapSquare) * uNormalMapSquare;
    vec2 low = (square + 0.5) / size;
    vec2 high = (square + uNormalMapSquare - 0.5) / size;
    vec3 sum = vec3(0.0);
    float inside = 0.0;
    for (int i = 0; samples > 1 && i < samples; ++i) {
        vec2 point = at + ((float(i) + 0.5) / float(samples) - 0.5) * across / size;
        vec3 normal = MappedEyeNormal(point);
        // Where the surface within the footprint turns away from the eye it lies behind the
        // outline, hidden: it shows nothing of itself in the pixel.
        bool seen = dot(gl_FrontFacing ? normal : -normal, toEye) > 0.0;
        if (seen && all(greaterThanEqual(point, low)) && all(lessThanEqual(point, high))) {
            sum += Lit(normal, toLight, toEye);
            inside += 1.0;
        }
    }
    return inside > 0.0 ? sum / inside : atCentre;
}
#endif

void main() {
    vec3 toLight = normalize(uLightEyePosition - vEyePosition.xyz);
    vec3 toEye = normalize(-vEyePosition.xyz);
    bool mapped = vEyePosition.w >= 0.0;
    vec2 at = vec2(vEyePosition.w, vEyeNormal.w);
    vec3 color = Lit(mapped ? MappedEyeNormal(at) : vEyeNormal.xyz, toLight, toEye);
#ifdef AVERAGED
    color = AveragedOverFootprint(at, color, toLight, toEye);
#endif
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
