#version 330 core

// Coloured lines, put together with window_transform.glsl. Dotted lines get their pattern along
// the line on screen: every vertex also knows the other end of its line, so the line's direction
// in window pixels can be worked out even when one end lies behind the viewer (the segment is cut
// at the near plane first).

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec3 aOtherEnd;
layout(location = 3) in float aDotted;

uniform mat4 uModelViewProjection;

out vec3 vColor;
flat out vec2 vScreenDirection;
flat out float vDotted;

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
