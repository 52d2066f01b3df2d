#include "engine/driver/state_hash.hpp"

#include <bit>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/clock.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/platform/sha256.hpp"

namespace eng {
namespace {

void put_bits(std::string& out, float f) {
    out += fmt::format(" {:08x}", std::bit_cast<std::uint32_t>(f));
}

void put_bits(std::string& out, double d) {
    out += fmt::format(" {:016x}", std::bit_cast<std::uint64_t>(d));
}

}  // namespace

std::string state_hash(World& world) {
    std::string text;
    const TimeState& t = world.time();
    text += fmt::format("time {}", t.frame_count);
    for (double d : {t.time, t.unscaled_time, t.time_scale, t.fixed_accumulator})
        put_bits(text, d);
    text += fmt::format("\nclock {}\n", Clock::now().seconds());
    for (const Scene* s : world.loaded_scenes())
        text += fmt::format("scene {} {}\n", s->name(), s->build_index());
    world.for_each_object(
        [&](GameObject& o) {
            const Transform& tr = o.transform();
            text += fmt::format("o {}|{}|{}|{}", inspector_path(&o), o.active_self(), o.tag(),
                                o.layer());
            Vector3 p = tr.local_position(), sc = tr.local_scale();
            Quaternion q = tr.local_rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, sc.x, sc.y, sc.z})
                put_bits(text, f);
            text += '\n';
            for (const auto& c : o.components()) {
                if (c->is_destroy_marked())
                    continue;
                text += fmt::format("c {} {}\n", c->class_info().name, c->enabled());
                for (const FieldInfo& f : c->class_info().fields)
                    text += fmt::format(
                        " {}={}\n", f.name,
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
