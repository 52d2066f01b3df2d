#include "engine/math/random.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr std::uint64_t multiplier = 6364136223846793005ULL;

// A lattice coordinate in [-2^23, 2^23): 24 bits, exact in a float, and small enough that sums
// of three squares are exact in 64-bit integers, so accept/reject never depends on float rounding.
constexpr std::int64_t half_span = 1 << 23;
constexpr std::int64_t radius_sq = half_span * half_span;

std::int64_t lattice(Random& r) {
    return static_cast<std::int64_t>(r.next_u32() >> 8) - half_span;
}

float unit(std::int64_t c) {
    return static_cast<float>(c) / static_cast<float>(half_span);
}

}  // namespace

void Random::seed(std::uint64_t seed_value, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    next_u32();
    state_ += seed_value;
    next_u32();
}

std::uint32_t Random::next_u32() {
    std::uint64_t old = state_;
    state_ = old * multiplier + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased, and usually one draw.
    std::uint64_t m = std::uint64_t{next_u32()} * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = std::uint64_t{next_u32()} * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
    return static_cast<float>(next_u32() >> 8) / 16777215.0f;  // 2^24 - 1: both ends reachable
}

float Random::range(float min, float max) {
    // Separate statements, so no compiler fuses them into one multiply-add with other rounding.
    float scaled = (max - min) * value();
    float v = min + scaled;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vector2 Random::inside_unit_circle() {
    for (;;) {
        std::int64_t x = lattice(*this), y = lattice(*this);
        if (x * x + y * y <= radius_sq)
            return {unit(x), unit(y)};
    }
}

Vector3 Random::inside_unit_sphere() {
    for (;;) {
        std::int64_t x = lattice(*this), y = lattice(*this), z = lattice(*this);
        if (x * x + y * y + z * z <= radius_sq)
            return {unit(x), unit(y), unit(z)};
    }
}

Vector3 Random::on_unit_sphere() {
    for (;;) {
        std::int64_t x = lattice(*this), y = lattice(*this), z = lattice(*this);
        std::int64_t sq = x * x + y * y + z * z;
        // Points near the centre have too coarse a direction; they are drawn again.
        if (sq > radius_sq || sq < radius_sq / 1024)
            continue;
        double len = std::sqrt(static_cast<double>(sq));  // exact input, correctly rounded
        return {static_cast<float>(x / len), static_cast<float>(y / len),
                static_cast<float>(z / len)};
    }
}

Random& Random::global() {
    static Random r;
    return r;
}

}  // namespace eng
