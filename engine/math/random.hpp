#pragma once
// Seedable uniform random source. The generator (PCG32) and every mapping from its bits to
// numbers are our own integer code, so a seed gives the same sequence with any compiler and
// standard library; a recorded game replays the same.
#include <cstdint>

#include "engine/math/vector.hpp"

namespace eng {

class Random {
  public:
    explicit Random(std::uint64_t seed_value = default_seed) { seed(seed_value); }

    // Streams are independent sequences for the same seed.
    void seed(std::uint64_t seed_value, std::uint64_t stream = default_stream);
    std::uint32_t next_u32();

    // min <= n < max; min when max <= min.
    int range(int min, int max);
    // Between min and max, both included (either order).
    float range(float min, float max);
    float value();  // 0..1, both included
    Vector2 inside_unit_circle();
    Vector3 inside_unit_sphere();
    Vector3 on_unit_sphere();  // unit length

    // The process-wide source; the application seeds it from the command line.
    static Random& global();

    static constexpr std::uint64_t default_seed = 0x5eed;
    static constexpr std::uint64_t default_stream = 721347520444481703ULL;

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace eng
