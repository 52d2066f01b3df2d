#include "engine/driver/ui_commands.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/driver/driver.hpp"
#include "engine/driver/object_commands.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_inspector.hpp"

namespace eng {
namespace {

using nlohmann::json;

json ui(const json& args) {
    json elements = list_ui_elements();
    if (has_arg(args, "under")) {
        std::string under = string_arg(args, "under");
        if (!inspector_lookup(under))
            throw DriverError("no object at '" + under + "'");
        json kept = json::array();
        for (const json& e : elements) {
            const std::string& path = e["path"].get_ref<const std::string&>();
            if (path == under || path.starts_with(under + "/"))
                kept.push_back(e);
        }
        elements = std::move(kept);
    }
    return {{"elements", std::move(elements)}};
}

// A control takes the press only when active, enabled and interactable through its canvas
// groups; any other component with an "OnPointerClick" operation (and a described
// "interactable" field that is not false) takes it the same way.
json click(const json& args) {
    GameObject& obj = object_at_path(args);
    if (Input::current().blocked())
        return {{"clicked", false}};  // an overlay covers the game
    if (auto* control = obj.get_component<Selectable>()) {
        bool pressable = control->is_interactable();
        if (pressable)
            control->click();
        return {{"clicked", pressable}};
    }
    for (const auto& c : obj.components()) {
        if (c->is_destroy_marked())
            continue;
        const OperationInfo* op = c->class_info().find_operation("OnPointerClick");
        if (!op)
            continue;
        const FieldInfo* interactable = c->class_info().find_field("interactable");
        bool pressable = obj.active_in_hierarchy() && c->enabled() &&
                         (!interactable || interactable->get(*c) == json(true));
        if (pressable)
            op->call(*c, MessageArg{});
        return {{"clicked", pressable}};
    }
    throw DriverError("nothing clickable at " + inspector_path(&obj));
}

}  // namespace

void register_ui_commands() {
    Driver::register_command("ui", ui);
    Driver::register_command("click", click);
}

}  // namespace eng
