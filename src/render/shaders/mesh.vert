#version 330 core

// Built twice: as is for surfaces, and with OUTLINE defined, and window_transform.glsl put
// together with it, for the lines along their outlines.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Where the vertex lies in its mesh's normal map; (0, 0), never a texel's centre, for meshes
// without one.
layout(location = 3) in vec2 aNormalMapPoint;

uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;

// In w, where the pixel finds its normal in the normal map, x in the position's and y in the
// normal's (fewer values to interpolate than a vector of their own); negative without a map.
out vec4 vEyePosition;
out vec4 vEyeNormal;

#ifdef OUTLINE
layout(location = 2) in vec3 aOtherEnd;  // the far end of this vertex's edge
// The edge in window coordinates (both ends, cut at the near plane), the same all along its line.
flat out vec4 vEdge;
#endif

void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    vec2 map = aNormalMapPoint.x > 0.0 ? aNormalMapPoint : vec2(-1.0);
    vEyePosition = vec4(eye.xyz, map.x);
    vEyeNormal = vec4(uNormalMatrix * aNormal, map.y);
    gl_Position = uProjection * eye;
#ifdef OUTLINE
    vec4 other = uProjection * (uModelView * vec4(aOtherEnd, 1.0));
    vEdge = vec4(ToWindow(CutAtNearPlane(gl_Position, other)),
                 ToWindow(CutAtNearPlane(other, gl_Position)));
#endif
}
