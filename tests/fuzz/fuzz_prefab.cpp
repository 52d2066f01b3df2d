// Prefab files: any document is read or refused with a reason, and what is read is made into
// objects and destroyed again. The classes data may make here are the interface's, whose wake-up
// needs nothing from a scene: the loader is what is fuzzed, not every game component's awake.
#include <cstdlib>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    static eng::World* world = [] {
        eng::register_component_type<eng::RectTransform>();
        eng::register_component_type<eng::Canvas>();
        eng::register_component_type<eng::Image>();
        eng::register_component_type<eng::Text>();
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
