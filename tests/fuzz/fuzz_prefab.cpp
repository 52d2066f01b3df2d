// Prefab files as the game reads them (its component classes known): any document is read or
// refused with a reason, and what is read is made into objects and destroyed again.
#include <cstdlib>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/world.hpp"
#include "game/content/prefab_components.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    static eng::World* world = [] {
        register_prefab_components();
        return new eng::World();
    }();
    const eng::Prefab prefab = eng::Prefab::parse(fuzz::bytes(data, size), "fuzz.json");
    if (!prefab.usable() && prefab.problems().empty())
        std::abort();  // a refusal always says why
    for (eng::GameObject* root : prefab.instantiate())
        eng::destroy(root);
    world->frame(1.0 / 60.0);
    fuzz::forget_log();
    return 0;
}
