#version 330 core

// Smooths the stair steps of the picture's edges after it is drawn, after the method of fast
// approximate anti-aliasing (Lottes, 2009-2011): where the brightness jumps, find the direction
// of the edge from the 3 x 3 neighbourhood, walk along it both ways to its ends, and sample the
// picture a fraction of a pixel across the edge; the nearer the pixel is to an end, the more it
// takes from the other side. Thin features are blended by how far the pixel stands out from its
// neighbours.

uniform sampler2D uSource;  // the finished picture, sampled bilinearly
uniform vec2 uTexelSize;    // 1 / its size in pixels

out vec4 fragColor;

const float kEdgeThreshold = 0.063;     // relative contrast below which nothing changes
const float kEdgeThresholdMin = 0.0312; // absolute contrast below which nothing changes
const float kSubpixelQuality = 1.0;
const int kSteps = 10;
const float kStepSizes[kSteps] = float[](1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0);

float Luma(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

float LumaAt(vec2 uv) {
    return Luma(textureLod(uSource, uv, 0.0).rgb);
}

float LumaOffset(ivec2 pixel, ivec2 offset) {
    ivec2 last = textureSize(uSource, 0) - 1;
    return Luma(texelFetch(uSource, clamp(pixel + offset, ivec2(0), last), 0).rgb);
}

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec2 uv = gl_FragCoord.xy * uTexelSize;
    float lumaM = Luma(texelFetch(uSource, pixel, 0).rgb);
    float lumaN = LumaOffset(pixel, ivec2(0, 1));
    float lumaS = LumaOffset(pixel, ivec2(0, -1));
    float lumaE = LumaOffset(pixel, ivec2(1, 0));
    float lumaW = LumaOffset(pixel, ivec2(-1, 0));
    float lumaMin = min(lumaM, min(min(lumaN, lumaS), min(lumaE, lumaW)));
    float lumaMax = max(lumaM, max(max(lumaN, lumaS), max(lumaE, lumaW)));
    float range = lumaMax - lumaMin;
    if (range < max(kEdgeThresholdMin, lumaMax * kEdgeThreshold)) {
        discard;  // the picture there stays as it is; whole blocks of such pixels end early
    }

    float lumaNE = LumaOffset(pixel, ivec2(1, 1));
    float lumaNW = LumaOffset(pixel, ivec2(-1, 1));
    float lumaSE = LumaOffset(pixel, ivec2(1, -1));
    float lumaSW = LumaOffset(pixel, ivec2(-1, -1));

    // An edge running along x has its brightness change along y, and the other way round.
    float edgeAlongX = abs(0.25 * lumaNW - 0.5 * lumaN + 0.25 * lumaNE) +
                       abs(0.5 * lumaW - lumaM + 0.5 * lumaE) +
                       abs(0.25 * lumaSW - 0.5 * lumaS + 0.25 * lumaSE);
    float edgeAlongY = abs(0.25 * lumaNW - 0.5 * lumaW + 0.25 * lumaSW) +
                       abs(0.5 * lumaN - lumaM + 0.5 * lumaS) +
                       abs(0.25 * lumaNE - 0.5 * lumaE + 0.25 * lumaSE);
    bool horizontal = edgeAlongY <= edgeAlongX;  // the edge runs along x

    // Which side of the pixel the edge lies on: the one with the steeper change.
    float luma1 = horizontal ? lumaS : lumaW;
    float luma2 = horizontal ? lumaN : lumaE;
    float gradient1 = luma1 - lumaM;
    float gradient2 = luma2 - lumaM;
    bool steeper1 = abs(gradient1) >= abs(gradient2);
    float gradientScaled = 0.25 * max(abs(gradient1), abs(gradient2));
    float stepAcross = horizontal ? uTexelSize.y : uTexelSize.x;
    float lumaLocalAverage;
    if (steeper1) {
        stepAcross = -stepAcross;
        lumaLocalAverage = 0.5 * (luma1 + lumaM);
    } else {
        lumaLocalAverage = 0.5 * (luma2 + lumaM);
    }

    // Walk along the edge, half a pixel across it, until the brightness leaves the edge's.
    vec2 onEdge = uv;
    if (horizontal) {
        onEdge.y += 0.5 * stepAcross;
    } else {
        onEdge.x += 0.5 * stepAcross;
    }
    vec2 along = horizontal ? vec2(uTexelSize.x, 0.0) : vec2(0.0, uTexelSize.y);
    vec2 uv1 = onEdge - along;
    vec2 uv2 = onEdge + along;
    float lumaEnd1 = LumaAt(uv1) - lumaLocalAverage;
    float lumaEnd2 = LumaAt(uv2) - lumaLocalAverage;
    bool reached1 = abs(lumaEnd1) >= gradientScaled;
    bool reached2 = abs(lumaEnd2) >= gradientScaled;
    for (int i = 0; i < kSteps && !(reached1 && reached2); ++i) {
        if (!reached1) {
            uv1 -= along * kStepSizes[i];
            lumaEnd1 = LumaAt(uv1) - lumaLocalAverage;
            reached1 = abs(lumaEnd1) >= gradientScaled;
        }
        if (!reached2) {
            uv2 += along * kStepSizes[i];
            lumaEnd2 = LumaAt(uv2) - lumaLocalAverage;
            reached2 = abs(lumaEnd2) >= gradientScaled;
        }
    }

    float distance1 = horizontal ? uv.x - uv1.x : uv.y - uv1.y;
    float distance2 = horizontal ? uv2.x - uv.x : uv2.y - uv.y;
    bool nearer1 = distance1 < distance2;
    float distanceNearest = min(distance1, distance2);
    float edgeLength = distance1 + distance2;
    float edgeOffset = 0.5 - distanceNearest / edgeLength;
    // Only move toward the other side when this pixel is on the side the nearer end ends on.
    bool centreBelowAverage = lumaM < lumaLocalAverage;
    bool endVariesTheSameWay = ((nearer1 ? lumaEnd1 : lumaEnd2) < 0.0) != centreBelowAverage;
    float offset = endVariesTheSameWay ? edgeOffset : 0.0;

    // Thin lines and single pixels: blend by how far the pixel stands out from its neighbours.
    float lumaAverage = (2.0 * (lumaN + lumaS + lumaE + lumaW) + lumaNE + lumaNW + lumaSE + lumaSW) /
                        12.0;
    float subpixel1 = clamp(abs(lumaAverage - lumaM) / range, 0.0, 1.0);
    float subpixel2 = (-2.0 * subpixel1 + 3.0) * subpixel1 * subpixel1;
    offset = max(offset, subpixel2 * subpixel2 * kSubpixelQuality);

    vec2 sampleAt = uv;
    if (horizontal) {
        sampleAt.y += offset * stepAcross;
    } else {
        sampleAt.x += offset * stepAcross;
    }
    fragColor = vec4(textureLod(uSource, sampleAt, 0.0).rgb, 1.0);
}
