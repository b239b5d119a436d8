#pragma once

namespace scene {

// Scale factors stay within this magnitude range, so that a step can always be undone and every
// transform built from them stays finite.
inline constexpr float kSmallestScale = 1e-30f;
inline constexpr float kLargestScale = 1e30f;

// value × factor, or value unchanged when the product would leave the range above.
float MultipliedScale(float value, float factor);
// value ÷ divisor, or value unchanged when the quotient would leave the range above.
float DividedScale(float value, float divisor);

}  // namespace scene
