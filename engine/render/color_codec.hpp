/*
 * Converts a Color to and from JSON for the field codecs. from_json() returns an empty string on
 * success and the reason on failure, and it assigns `out` only once the whole value has been
 * accepted, so a failed read leaves the earlier colour in place.
 */
#pragma once
// Colours in the inspector: written as "#RRGGBBAA", read from that (or "#RRGGBB") or from an
// array of 3 or 4 numbers in 0..1.
#include "engine/core/field_codec.hpp"
#include "engine/math/color.hpp"

namespace eng {

template <>
struct FieldCodec<Color> {
    static nlohmann::json to_json(const Color& c) { return c.to_hex(); }
    static std::string from_json(const nlohmann::json& j, Color& out) {
        if (j.is_string()) {
            auto c = Color::from_hex(j.get<std::string>());
            if (!c)
                return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            out = *c;
            return {};
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1, so [1, 0.5, 0] reads as an opaque colour.
            float ch[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number())
                    return "expected colour channels as numbers";
                // Checked before the conversion, so an oversized number is reported by its channel
                // index.
                if (!fits_float(j[i]))
                    return "colour channel " + std::to_string(i) + " out of range";
                ch[i] = j[i].get<float>();
            }
            out = Color(ch[0], ch[1], ch[2], ch[3]);
            return {};
        }
        return "expected a colour \"#RRGGBBAA\" or [r, g, b, a]";
    }
};

}  // namespace eng
