#version 330 core

in vec3 vColor;
flat in vec2 vScreenDirection;
flat in float vDotted;

uniform float uDotPeriod;  // device pixels of one dot plus one gap

out vec4 fragColor;

void main() {
    if (vDotted > 0.5) {
        float along = dot(gl_FragCoord.xy, vScreenDirection);
        if (mod(along, uDotPeriod) >= 0.5 * uDotPeriod) {
            discard;
        }
    }
    fragColor = vec4(vColor, 1.0);
}
