#version 330 core

// Built twice: as is for surfaces, and with OUTLINE defined for the lines along their outlines.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;

out vec3 vEyePosition;
out vec3 vEyeNormal;

#ifdef OUTLINE
layout(location = 2) in vec3 aOtherEnd;  // the far end of this vertex's edge
uniform vec2 uViewportSize;
// The edge in window coordinates (both ends), the same all along its line.
flat out vec4 vEdge;

vec2 ToWindow(vec4 clip) {
    return (clip.xy / clip.w * 0.5 + 0.5) * uViewportSize;
}
#endif

void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    vEyePosition = eye.xyz;
    vEyeNormal = uNormalMatrix * aNormal;
    gl_Position = uProjection * eye;
#ifdef OUTLINE
    vec4 other = uProjection * (uModelView * vec4(aOtherEnd, 1.0));
    vEdge = vec4(ToWindow(gl_Position), ToWindow(other));
#endif
}
