#pragma once
// Gradient noise over the plane: a pure function of its input, no hidden state.

namespace eng {

// Smooth noise in 0..1 with features about one unit apart; repeats every 256 units.
float perlin_noise(float x, float y);

}  // namespace eng
