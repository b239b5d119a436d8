#version 330 core

// Coloured lines. Dotted lines get their pattern along the line on screen: every vertex also
// knows the other end of its line, so the line's direction in window pixels can be worked out
// even when one end lies behind the viewer (the segment is cut at the near plane first).

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec3 aOtherEnd;
layout(location = 3) in float aDotted;

uniform mat4 uModelViewProjection;
uniform vec2 uViewportSize;  // device pixels

out vec3 vColor;
flat out vec2 vScreenDirection;
flat out float vDotted;

vec2 ToWindow(vec4 clip) {
    return (clip.xy / clip.w * 0.5 + 0.5) * uViewportSize;
}

// Moves `a` along the segment toward `b` until it lies in front of the near plane.
vec4 CutAtNearPlane(vec4 a, vec4 b) {
    float da = a.z + a.w;
    float db = b.z + b.w;
    if (da >= 0.0 || db <= 0.0) {
        return a;
    }
    return mix(a, b, (0.0 - da) / (db - da) + 1e-4);
}

void main() {
    vec4 self = uModelViewProjection * vec4(aPosition, 1.0);
    vec4 other = uModelViewProjection * vec4(aOtherEnd, 1.0);
    vec2 d = ToWindow(CutAtNearPlane(other, self)) - ToWindow(CutAtNearPlane(self, other));
    float len = length(d);
    vScreenDirection = len > 1e-6 ? d / len : vec2(1.0, 0.0);
    vColor = aColor;
    vDotted = aDotted;
    gl_Position = self;
}
