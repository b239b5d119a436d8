#version 330 core

// Per-pixel lighting from one point light, in eye space. Faces seen from behind (the inside of
// the teapot shows through its open rims) are lit with their normal turned toward the viewer.
// With OUTLINE defined, drawn along an outline's edge: the surface's colour covers each pixel by
// the share of it that lies within half a pixel of the edge, beyond the edge about the share the
// surface covers.

in vec3 vEyePosition;
in vec3 vEyeNormal;
in vec2 vSurfaceParameters;
flat in int vPatch;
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

// The control points of the patches a mesh was sampled from, 16 a patch, row by row along u; w is
// the side the outward normal takes, +1 along cross(dP/du, dP/dv) and -1 against it.
layout(std140) uniform PatchControlPoints {
    vec4 uControlPoints[512];
};

// The cubic Bernstein polynomials at t and their derivatives.
void Bernstein(float t, out vec4 value, out vec4 slope) {
    float s = 1.0 - t;
    value = vec4(s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t);
    slope = 3.0 * vec4(-s * s, s * s - 2.0 * s * t, 2.0 * s * t - t * t, t * t);
}

// The surface's own normal at this pixel's point of its patch, in eye space: exact however coarse
// the triangles, where an interpolated one would bend with them. Where a patch edge collapses to
// a point (the knob's tip, the centre of the base) a derivative vanishes and the vertices' normals,
// which carry the limit, stand in.
vec3 EyeNormal() {
    if (vPatch < 0) {
        return vEyeNormal;
    }
    vec4 bu, du, bv, dv;
    Bernstein(vSurfaceParameters.x, bu, du);
    Bernstein(vSurfaceParameters.y, bv, dv);
    int first = 16 * vPatch;
    vec3 alongU = vec3(0.0);
    vec3 alongV = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 row = vec3(0.0);
        vec3 rowSlope = vec3(0.0);
        for (int j = 0; j < 4; ++j) {
            vec3 p = uControlPoints[first + 4 * i + j].xyz;
            row += bv[j] * p;
            rowSlope += dv[j] * p;
        }
        alongU += du[i] * row;
        alongV += bu[i] * rowSlope;
    }
    vec3 n = cross(alongU, alongV);
    if (dot(n, n) <= 1e-10 * dot(alongU, alongU) * dot(alongV, alongV)) {
        return vEyeNormal;
    }
    return uNormalMatrix * (uControlPoints[first].w * n);
}

out vec4 fragColor;

void main() {
    vec3 n = normalize(EyeNormal());
#ifndef OUTLINE
    // Lines have no back: OpenGL counts them as front-facing, though a rasteriser that draws
    // wide lines as triangles may not; an outline keeps the normal of the face it lies on.
    if (!gl_FrontFacing) {
        n = -n;
    }
#endif
    vec3 toLight = normalize(uLightEyePosition - vEyePosition);
    vec3 toEye = normalize(-vEyePosition);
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
