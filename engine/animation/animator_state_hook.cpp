/*
 * Matches states against names by hash and keeps one program-wide table from hook names to the
 * factories that create them.
 */
#include "engine/animation/animator_state_hook.hpp"

#include <unordered_map>

#include "engine/core/class_info.hpp"

namespace eng {

namespace {

std::unordered_map<std::string, StateHookFactory>& hook_registry() {
    // Built on first use, so a static initialiser elsewhere can register before main() starts.
    static std::unordered_map<std::string, StateHookFactory> registry;
    return registry;
}

}  // namespace

bool AnimatorStateInfo::is_name(std::string_view state_name) const {
    if (!valid())
        return false;
    std::uint64_t h = eng::name_hash(state_name);
    return h == name_hash || h == full_path_hash;
}

void register_state_hook(std::string name, StateHookFactory factory) {
    hook_registry()[std::move(name)] = std::move(factory);
}

const StateHookFactory* find_state_hook(std::string_view name) {
    auto& registry = hook_registry();
    auto it = registry.find(std::string(name));
    // The pointer stays good when more names are added, as rehashing does not move the elements.
    return it == registry.end() ? nullptr : &it->second;
}

}  // namespace eng
