#pragma once
// Inspecting and operating scene objects: find, get, set, call, send, click. The lookups are
// shared with the commands other modules add.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/message_arg.hpp"

namespace eng {

class Component;
class GameObject;

void register_object_commands();

// The object at args["path"] ("Root/Child", "DontDestroyOnLoad/Root"), inactive ones included.
GameObject& object_at_path(const nlohmann::json& args);
// The first live component of this type in hierarchy order of all loaded scenes, or null.
Component* first_live_component(std::string_view type_name);
// What a command with `path` and/or `component` names: the named component of the object, the
// first component of the object that `has_member`, or the first live component of the type.
Component& target_component(const nlohmann::json& args,
                            const std::function<bool(const Component&)>& has_member,
                            std::string_view member_description);
// path, active, active_in_hierarchy, tag, layer, position.
nlohmann::json object_summary(const GameObject& obj);
// args[key] as three floats, zero when absent; an error naming the argument when it is not an
// array of three numbers that floats hold.
Vector3 vector3_arg(const nlohmann::json& args, const char* key);
// null: none; booleans, integers, numbers and strings as they are; {"path":...}: that object;
// {"amount":...,"point":[...],"direction":[...]}: a damage record.
MessageArg message_arg_from_json(const nlohmann::json& arg);

}  // namespace eng
