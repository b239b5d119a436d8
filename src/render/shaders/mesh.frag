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

// The surface's own normal at this pixel's point, in eye space: however coarse the triangles,
// where one interpolated between their corners would bend with them.
vec3 EyeNormal() {
    if (vEyePosition.w < 0.0) {
        return vEyeNormal.xyz;
    }
    vec3 normal = textureLod(uNormalMap, vec2(vEyePosition.w, vEyeNormal.w), 0.0).xyz;
    return uNormalMatrix * normal;
}

void main() {
    vec3 n = normalize(EyeNormal());
#ifndef OUTLINE
    // Lines have no back: OpenGL counts them as front-facing, though a rasteriser that draws
    // wide lines as triangles may not; an outline keeps the normal of the face it lies on.
    if (!gl_FrontFacing) {
        n = -n;
    }
#endif
    vec3 toLight = normalize(uLightEyePosition - vEyePosition.xyz);
    vec3 toEye = normalize(-vEyePosition.xyz);
    float attenuation = 1.0 / max(uLightConstAttenuation, 1e-6);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        specular = pow(max(dot(n, halfway), 0.0), uMaterialShininess);
    }
    vec3 color = uSceneAmbient * uMaterialAmbient +
                 attenuation * uLightDiffuse * (uMaterialDiffuse * diffuse + uMaterialSpecular * specular);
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
