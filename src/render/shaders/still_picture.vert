#version 330 core

// A rectangle of the target, given in device pixels from the bottom left, as a strip of four
// corners numbered by gl_VertexID.

uniform vec4 uRect;  // x0, y0, x1, y1
uniform vec2 uViewportSize;

void main() {
    vec2 corner = vec2((gl_VertexID & 1) != 0 ? uRect.z : uRect.x,
                       (gl_VertexID & 2) != 0 ? uRect.w : uRect.y);
    gl_Position = vec4(corner / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
