#version 330 core

// Diffuse light from one point light, per pixel.

in vec3 vPosition;
in vec3 vNormal;

uniform vec3 uLightPosition;

out vec4 fragColor;

void main() {
    vec3 toLight = normalize(uLightPosition - vPosition);
    float diffuse = max(dot(normalize(vNormal), toLight), 0.0);
    fragColor = vec4(vec3(0.1) + vec3(0.8) * diffuse, 1.0);
}
