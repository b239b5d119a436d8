// Where points of clip space land in the window, shared by the shaders that work in pixels.

uniform vec2 uViewportSize;  // device pixels

vec2 ToWindow(vec4 clip) {
    return (clip.xy / clip.w * 0.5 + 0.5) * uViewportSize;
}

// Moves `a` along the segment toward `b` until it lies in front of the near plane, so that a
// segment with one end behind the eye still has a place and a direction in the window.
vec4 CutAtNearPlane(vec4 a, vec4 b) {
    float da = a.z + a.w;
    float db = b.z + b.w;
    if (da >= 0.0 || db <= 0.0) {
        return a;
    }
    return mix(a, b, (0.0 - da) / (db - da) + 1e-4);
}
