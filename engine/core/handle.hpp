#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// A weak identity for an engine object: slot index + generation; index 0 is empty. A handle
// whose object has been freed resolves to nothing, never to a newer object in the same slot.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace eng

template <>
struct std::hash<eng::Handle> {
    std::size_t operator()(const eng::Handle& h) const noexcept {
        // In 64 bits: a shift by 32 of a 32-bit size_t (32-bit Android) would be undefined.
        return std::hash<std::uint64_t>{}(std::uint64_t{h.index} << 32 | h.generation);
    }
};
