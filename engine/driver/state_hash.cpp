/*
 * Writes the world's state into one string and digests it, so equal states give equal hashes. Time
 * and clock come first, then the loaded scenes, then each object with its components, and the
 * order of the walk is itself part of the result. Time values and placements go in as raw bytes,
 * component fields as JSON text.
 */
#include "engine/driver/state_hash.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/clock.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/platform/sha256.hpp"

namespace eng {
namespace {

// The exact bits of a value, as raw bytes (the text is only ever digested).
template <class T>
void put_bits(std::string& out, T value) {
    // Copying the bits avoids rounding by text formatting. It also separates values that compare
    // equal: 0.0 and -0.0 hash differently.
    auto bits = std::bit_cast<std::array<char, sizeof(T)>>(value);
    out.append(bits.data(), bits.size());
}

}  // namespace

std::string state_hash(World& world) {
    std::string text;
    const TimeState& t = world.time();
    fmt::format_to(std::back_inserter(text), "time {}", t.frame_count);
    for (double d : {t.time, t.unscaled_time, t.time_scale, t.fixed_accumulator})
        put_bits(text, d);
    fmt::format_to(std::back_inserter(text), "\nclock {}\n", Clock::now().seconds());
    for (const Scene* s : world.loaded_scenes())
        fmt::format_to(std::back_inserter(text), "scene {} {}\n", s->name(), s->build_index());
    world.for_each_object(
        [&](GameObject& o) {
            const Transform& tr = o.transform();
            fmt::format_to(std::back_inserter(text), "o {}|{}|{}|{}", inspector_path(&o),
                           o.active_self(), o.tag(), o.layer());
            // Local values keep a change where it was made: moving a parent alters the parent's
            // entry but not the placement of its children.
            Vector3 p = tr.local_position(), sc = tr.local_scale();
            Quaternion q = tr.local_rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, sc.x, sc.y, sc.z})
                put_bits(text, f);
            text += '\n';
            for (const auto& c : o.components()) {
                if (c->is_destroy_marked())
                    continue;
                fmt::format_to(std::back_inserter(text), "c {} {}\n", c->class_info().name,
                               c->enabled());
                if (c.get() == &tr)
                    continue;  // its fields derive from the placement hashed above
                // The dump is compact, and invalid UTF-8 in a string is replaced; the default
                // strict handler would throw and lose the whole hash.
                for (const FieldInfo& f : c->class_info().fields)
                    fmt::format_to(
                        std::back_inserter(text), " {}={}\n", f.name,
                        f.get(*c).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            }
        },
        true);
    return sha256_hex(text);
}

void register_hash_command() {
    Driver::register_command("hash", [](const nlohmann::json&) -> nlohmann::json {
        return {{"hash", state_hash(World::current())}};
    });
}

}  // namespace eng
