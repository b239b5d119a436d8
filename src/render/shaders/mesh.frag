#version 330 core

// Per-pixel lighting from one point light, in eye space. Faces seen from behind (the inside of
// the teapot shows through its open rims) are lit with their normal turned toward the viewer.

in vec3 vEyePosition;
in vec3 vEyeNormal;

uniform vec3 uLightEyePosition;
uniform vec3 uLightDiffuse;
uniform float uLightConstAttenuation;
uniform vec3 uSceneAmbient;
uniform vec3 uMaterialAmbient;
uniform vec3 uMaterialDiffuse;
uniform vec3 uMaterialSpecular;
uniform float uMaterialShininess;
uniform float uOpacity;  // 1 for surfaces; less for the lines along their outlines

out vec4 fragColor;

void main() {
    vec3 n = normalize(vEyeNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 toLight = normalize(uLightEyePosition - vEyePosition);
    vec3 toEye = normalize(-vEyePosition);
    float attenuation = 1.0 / max(uLightConstAttenuation, 1e-6);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        specular = pow(max(dot(n, halfway), 0.0), uMaterialShininess);
    }
    vec3 color = uSceneAmbient * uMaterialAmbient +
                 attenuation * uLightDiffuse * (uMaterialDiffuse * diffuse + uMaterialSpecular * specular);
    fragColor = vec4(color, uOpacity);
}
