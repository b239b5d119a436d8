#version 330 core

// Built twice: as is for surfaces, and with OUTLINE defined, and window_transform.glsl put
// together with it, for the lines along their outlines.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Where the vertex lies on its patch, (u, v, patch + 1); (0, 0, 0) for meshes of no patches.
layout(location = 3) in vec3 aSurfacePoint;

uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;

out vec3 vEyePosition;
out vec3 vEyeNormal;
out vec2 vSurfaceParameters;
flat out int vPatch;  // -1: none

#ifdef OUTLINE
layout(location = 2) in vec3 aOtherEnd;  // the far end of this vertex's edge
// The edge in window coordinates (both ends, cut at the near plane), the same all along its line.
flat out vec4 vEdge;
#endif

void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    vEyePosition = eye.xyz;
    vEyeNormal = uNormalMatrix * aNormal;
    vSurfaceParameters = aSurfacePoint.xy;
    vPatch = int(aSurfacePoint.z + 0.5) - 1;
    gl_Position = uProjection * eye;
#ifdef OUTLINE
    vec4 other = uProjection * (uModelView * vec4(aOtherEnd, 1.0));
    vEdge = vec4(ToWindow(CutAtNearPlane(gl_Position, other)),
                 ToWindow(CutAtNearPlane(other, gl_Position)));
#endif
}
