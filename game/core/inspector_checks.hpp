#pragma once
// Unset editor references of one component, each reported once: the game goes on without the
// step that needs it, and the log is not flooded frame after frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.hpp"

class InspectorChecks {
  public:
    // True when `present`; otherwise logs "<component>: <field> is not set in the inspector !"
    // the first time this field is found missing.
    bool require(bool present, std::string_view component, std::string_view field);

  private:
    std::vector<std::string> reported_;
};

// list[index] of an editor-set list, or null with an error naming the component, the field and
// the index when the index is outside the list or the entry is unset.
template <class T>
const T* inspector_entry(const std::vector<T>& list, std::string_view component,
                         std::string_view field, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        eng::log::errorf("{}: {}[{}] is outside the list ({} entries) in the inspector !",
                         component, field, index, list.size());
        return nullptr;
    }
    const T& e = list[static_cast<std::size_t>(index)];
    if constexpr (requires { static_cast<bool>(e); }) {
        if (!e) {
            eng::log::errorf("{}: {}[{}] is not set in the inspector !", component, field, index);
            return nullptr;
        }
    }
    return &e;
}
