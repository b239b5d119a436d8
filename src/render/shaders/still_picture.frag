#version 330 core

// Each pixel of the rectangle as the copy holds it: its colour and its depth, so that what is
// drawn after it is hidden behind it as behind what it shows (a depth of more bits than a float's
// 24 comes back to within those).

uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec4 uRect;  // the rectangle in the target, as the vertex shader has it

out vec4 fragColor;

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy - uRect.xy);
    fragColor = texelFetch(uColor, texel, 0);
    gl_FragDepth = texelFetch(uDepth, texel, 0).r;
}
