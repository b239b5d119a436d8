#version 330 core

// Each pixel of the rectangle as the picture kept of it holds it: its colour and its depth, so
// that what is drawn after it is hidden behind it as behind what it shows.

uniform sampler2D uColor;
uniform sampler2D uDepth;  // both the target's size, or as far as the rectangle reaches

out vec4 fragColor;

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColor, texel, 0);
    gl_FragDepth = texelFetch(uDepth, texel, 0).r;
}
