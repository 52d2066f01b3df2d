#pragma once
// The frame step the tests advance worlds by: the game's 60 frames a second.

namespace test {

inline constexpr double frame_dt = 1.0 / 60.0;

}  // namespace test
