#pragma once
// What a blow or a bullet sounds like on what it hits, from assets/audio/impacts.json
// (docs/audio.md): rules name the surface of the struck object (metal, concrete, a car), and
// each surface names its cue for a blow and for a bullet. The struck object is matched first,
// then each parent in turn, against the rules in their order: the first rule all of whose
// conditions hold names the surface; when none does, "otherwise" does.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
}

enum class ImpactKind { blow, bullet };
inline constexpr std::size_t impact_kind_count = 2;

struct SurfaceRule {
    std::string tag;        // empty: any
    int layer = -1;         // -1: any
    std::string component;  // a component class the object carries; empty: any
    std::string surface;
};

struct ImpactTable {
    std::vector<SurfaceRule> rules;
    std::string otherwise;
    // By surface: the cue of each ImpactKind.
    std::map<std::string, std::array<std::string, impact_kind_count>, std::less<>> cues;

    std::string_view surface_of(const eng::GameObject& struck) const;
    // The cue of a hit of `kind` on `struck`; empty when its surface has none.
    std::string_view cue_for(ImpactKind kind, const eng::GameObject& struck) const;
};

// The table of an impacts file's JSON; nothing, with `error` naming the field, when it is
// malformed.
std::optional<ImpactTable> parse_impacts(const nlohmann::json& j, std::string& error);
// The shipped table; one that cannot be read is logged and hits sound of nothing.
const ImpactTable& impact_table();

// Plays what a hit of `kind` on `struck` sounds like, at `at`.
void play_impact(ImpactKind kind, const eng::GameObject& struck, const eng::Vector3& at);
