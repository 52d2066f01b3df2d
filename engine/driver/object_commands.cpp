/*
 * Lets driver commands look at live objects and change them by name. The handlers first resolve
 * their target from the JSON arguments, then read or write it through the class's table of fields
 * and operations, or send it a message. set and call share target_component for that choice, and
 * find and get share object_summary for the answer. Failed requests are thrown as DriverError, so
 * the handlers return just the members of a successful answer.
 */
#include "engine/driver/object_commands.hpp"

#include <cmath>
#include <limits>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"

namespace eng {
namespace {

using nlohmann::json;

// Fields come from the class's own table, so a field added there shows up in answers without a
// change here.
json component_state(const Component& c) {
    json fields = json::object();
    for (const FieldInfo& f : c.class_info().fields)
        fields[f.name] = f.get(c);
    return {{"type", c.class_info().name}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

// Tells a mistyped type name from a known type that has no instance, which would otherwise both
// look like an empty result.
void require_known_type(const std::string& type) {
    if (!ClassInfo::by_name(type))
        throw DriverError("unknown component type '" + type + "'");
}

json find(const json& args) {
    std::vector<const GameObject*> found;
    // The first selector present wins, in the order path, name, tag, component; the others are
    // ignored and not combined.
    if (has_arg(args, "path")) {
        // Finding nothing gives an empty list, not an error as in object_at_path.
        if (GameObject* obj = inspector_lookup(string_arg(args, "path")))
            found.push_back(obj);
    } else {
        std::function<bool(const GameObject&)> match;
        if (has_arg(args, "name")) {
            match = [name = string_arg(args, "name")](const GameObject& o) {
                return o.name() == name;
            };
        } else if (has_arg(args, "tag")) {
            match = [tag = string_arg(args, "tag")](const GameObject& o) { return o.tag() == tag; };
        } else if (has_arg(args, "component")) {
            std::string type = string_arg(args, "component");
            require_known_type(type);
            match = [type](const GameObject& o) { return o.component_named(type) != nullptr; };
        } else {
            throw DriverError("give one of 'path', 'name', 'tag' or 'component'");
        }
        World::current().for_each_object(
            [&](GameObject& o) {
                if (match(o))
                    found.push_back(&o);
            },
            true);
    }
    json objects = json::array();
    for (const GameObject* o : found)
        objects.push_back(object_summary(*o));
    return {{"objects", std::move(objects)}};
}

json get(const json& args) {
    GameObject& obj = object_at_path(args);
    json object = object_summary(obj);
    object["name"] = obj.name();
    object["rotation"] = FieldCodec<Quaternion>::to_json(obj.transform().rotation());
    json components = json::array();
    if (has_arg(args, "component")) {
        std::string type = string_arg(args, "component");
        Component* c = obj.component_named(type);
        if (!c)
            throw DriverError("no " + type + " on " + inspector_path(&obj));
        components.push_back(component_state(*c));
    } else {
        for (const auto& c : obj.components())
            if (!c->is_destroy_marked())
                components.push_back(component_state(*c));
    }
    return {{"object", std::move(object)}, {"components", std::move(components)}};
}

json set(const json& args) {
    std::string field = string_arg(args, "field");
    // Uses contains instead of has_arg, because null is a value that is passed on to the field's
    // setter.
    if (!args.contains("value"))
        throw DriverError("missing argument 'value'");
    Component& c = target_component(
        args, [&](const Component& k) { return k.class_info().find_field(field) != nullptr; },
        "field '" + field + "'");
    // Looked up again, because target_component does not test has_member for a component that the
    // caller named.
    const FieldInfo* info = c.class_info().find_field(field);
    if (!info)
        throw DriverError(c.class_info().name + " has no field '" + field + "'");
    std::string error = info->set(c, args["value"]);
    if (!error.empty())
        throw DriverError(c.class_info().name + "." + field + ": " + error);
    // Read back after the write, so the answer shows what the field holds now, not what was asked
    // for.
    return {{"value", info->get(c)}};
}

json call(const json& args) {
    std::string op = string_arg(args, "op");
    // A missing arg is treated as null and becomes the empty message argument.
    MessageArg arg = message_arg_from_json(args.contains("arg") ? args["arg"] : json());
    Component& c = target_component(
        args, [&](const Component& k) { return k.class_info().find_operation(op) != nullptr; },
        "operation '" + op + "'");
    const OperationInfo* info = c.class_info().find_operation(op);
    if (!info)
        throw DriverError(c.class_info().name + " has no operation '" + op + "'");
    if (!info->call(c, arg))
        throw DriverError("the argument does not fit " + c.class_info().name + "." + op);
    return {{"called", true}};
}

json send(const json& args) {
    GameObject& obj = object_at_path(args);
    std::string message = string_arg(args, "message");
    MessageArg arg = message_arg_from_json(args.contains("arg") ? args["arg"] : json());
    bool require = has_arg(args, "require") && bool_arg(args, "require");
    return {{"receivers", obj.send_message(message, arg, require)}};
}

}  // namespace

void register_object_commands() {
    Driver::register_command("find", find);
    Driver::register_command("get", get);
    Driver::register_command("set", set);
    Driver::register_command("call", call);
    Driver::register_command("send", send);
}

GameObject& object_at_path(const json& args) {
    std::string path = string_arg(args, "path");
    GameObject* obj = inspector_lookup(path);
    if (!obj)
        throw DriverError("no object at '" + path + "'");
    return *obj;
}

Component* first_live_component(std::string_view type_name) {
    Component* found = nullptr;
    World::current().for_each_object(
        [&](GameObject& o) {
            // for_each_object cannot be stopped early, so later objects are visited but skipped
            // once one is found. Inactive objects count too, and null means there is none.
            if (!found)
                found = o.component_named(type_name);
        },
        true);
    return found;
}

// There are three ways to choose. component alone takes the first live one of that type in the
// loaded scenes, path with component takes that type on that object, and path alone takes the
// object's first component for which has_member is true. The last way depends on component order,
// so a caller who wants a certain one among several with the same field must name it.
Component& target_component(const json& args,
                            const std::function<bool(const Component&)>& has_member,
                            std::string_view member_description) {
    bool named = has_arg(args, "component");
    std::string type = named ? string_arg(args, "component") : std::string();
    if (!has_arg(args, "path")) {
        if (!named)
            throw DriverError("give 'path' or 'component'");
        require_known_type(type);
        Component* c = first_live_component(type);
        if (!c)
            throw DriverError("no live " + type + " in the loaded scenes");
        return *c;
    }
    GameObject& obj = object_at_path(args);
    if (named) {
        Component* c = obj.component_named(type);
        if (!c)
            throw DriverError("no " + type + " on " + inspector_path(&obj));
        return *c;
    }
    for (const auto& c : obj.components())
        if (!c->is_destroy_marked() && has_member(*c))
            return *c;
    throw DriverError("no component of " + inspector_path(&obj) + " has " +
                      std::string(member_description));
}

json object_summary(const GameObject& obj) {
    return {{"path", inspector_path(&obj)},
            {"active", obj.active_self()},
            {"active_in_hierarchy", obj.active_in_hierarchy()},
            {"tag", obj.tag()},
            {"layer", obj.layer()},
            {"position", FieldCodec<Vector3>::to_json(obj.transform().position())}};
}

// A missing or null argument gives the zero vector, so the point and direction of a damage
// argument are optional.
Vector3 vector3_arg(const json& args, const char* key) {
    Vector3 v{0.0f};
    if (has_arg(args, key)) {
        std::string error = FieldCodec<Vector3>::from_json(args[key], v);
        if (!error.empty())
            throw DriverError(std::string("argument '") + key + "': " + error);
    }
    return v;
}

MessageArg message_arg_from_json(const json& arg) {
    if (arg.is_null())
        return std::monostate{};
    if (arg.is_boolean())
        return arg.get<bool>();
    // Must come before is_number, which is true for integers too: 5 becomes an int, 5.0 a float.
    if (arg.is_number_integer()) {
        // Read at 64 bits first, so that 3000000000 is seen to exceed 2147483647 and refused
        // instead of being cut to fit.
        auto v = arg.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw DriverError("argument 'arg' is out of the integer range");
        return static_cast<int>(v);
    }
    if (arg.is_number()) {
        if (!fits_float(arg))
            throw DriverError("argument 'arg' is out of the range of a float");
        return arg.get<float>();
    }
    if (arg.is_string())
        return arg.get<std::string>();
    // path is tested before amount, so an argument with both is taken as a reference to a game
    // object. string_arg refuses a path that is not a string, which makes the plain get in the
    // error text valid.
    if (arg.is_object() && arg.contains("path")) {
        GameObject* obj = inspector_lookup(string_arg(arg, "path"));
        if (!obj)
            throw DriverError("no object at '" + arg["path"].get<std::string>() + "'");
        return obj;
    }
    if (arg.is_object() && arg.contains("amount")) {
        DamageInfo d;
        d.amount = float_arg(arg, "amount");
        d.point = vector3_arg(arg, "point");
        d.direction = vector3_arg(arg, "direction");
        return d;
    }
    throw DriverError(
        "argument 'arg' must be null, a boolean, a number, a string, {\"path\":...} or "
        "{\"amount\":...}");
}

}  // namespace eng
