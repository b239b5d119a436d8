#version 330 core

// One triangle in clip space, facing the viewer.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

out vec3 vPosition;
out vec3 vNormal;

void main() {
    vPosition = aPosition;
    vNormal = aNormal;
    gl_Position = vec4(aPosition, 1.0);
}
