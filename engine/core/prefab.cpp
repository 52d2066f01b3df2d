/*
 * Turns prefab JSON into a tree of plain descriptions, then builds live objects from that tree as
 * often as asked. Reading walks objects, components and children recursively; a refused piece is
 * dropped and its siblings are still read. Making objects takes two passes, first the objects with
 * their components, then the field values. Both phases report through the same reader class, so
 * their problems end up in one list on the prefab.
 */
#include "engine/core/prefab.hpp"

#include <fmt/format.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/json_nesting.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

namespace eng {
namespace {

using nlohmann::json;

// Reads a document into objects, logging each refusal with where it was found.
class PrefabReader {
  public:
    PrefabReader(const std::string& file, std::vector<std::string>& problems)
        : file_(file), problems_(problems) {}

    // An empty parent path means the file's top level. Entries are located by index because a
    // refused one may have no name: the second root is "objects[1]", the second child of Hud is
    // "Hud/children[1]".
    std::vector<PrefabObject> objects(const json& list, const std::string& parent_path) {
        std::vector<PrefabObject> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where =
                (parent_path.empty() ? "objects" : parent_path + "/children") + "[" +
                std::to_string(i) + "]";
            if (std::optional<PrefabObject> obj = object(list[i], parent_path, where))
                out.push_back(std::move(*obj));
        }
        return out;
    }

    // The line goes in as an argument rather than as the format, so braces quoted from a file are
    // printed as they are. It is logged first because the push moves it away.
    void refuse(const std::string& what) {
        std::string line = fmt::format("prefab {}: {}", file_, what);
        log::errorf("{}", line);
        problems_.push_back(std::move(line));
    }

  private:
    // Only a bad name or a non-object loses the whole entry. Any other bad key is reported and
    // leaves that member at its default.
    std::optional<PrefabObject> object(const json& j, const std::string& parent_path,
                                       const std::string& where) {
        if (!j.is_object()) {
            refuse(where + ": expected an object");
            return std::nullopt;
        }
        auto name = j.find("name");
        // The string check must come before the reads, since get<std::string>() throws on another
        // type. A '/' is refused because it separates the names in an object path.
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().find('/') != std::string::npos) {
            refuse(where +
                   ": expected a \"name\" without '/'; the object and its children are "
                   "left out");
            return std::nullopt;
        }
        PrefabObject obj;
        obj.name = name->get<std::string>();
        const std::string path = parent_path.empty() ? obj.name : parent_path + "/" + obj.name;
        for (const auto& [key, value] : j.items()) {
            if (key == "name")
                continue;
            const std::string at = "object " + path + ": " + key;
            if (key == "active") {
                if (value.is_boolean())
                    obj.active = value.get<bool>();
                else
                    refuse(at + ": expected a boolean");
            } else if (key == "tag") {
                if (value.is_string())
                    obj.tag = value.get<std::string>();
                else
                    refuse(at + ": expected a string");
            } else if (key == "layer") {
                // Compared in 64 bits before narrowing: 4294967297 could pass as 1 once cut to an
                // int, but is refused here. Unsigned values too big for int64 turn negative and
                // fail the first bound. A float such as 3.0 is refused too.
                if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                    value.get<std::int64_t>() <= 31)
                    obj.layer = value.get<int>();
                else
                    refuse(at + ": expected an integer 0..31");
            } else if (key == "components") {
                if (value.is_array())
                    components(value, path, obj.components);
                else
                    refuse(at + ": expected an array");
            } else if (key == "children") {
                if (value.is_array())
                    obj.children = objects(value, path);
                else
                    refuse(at + ": expected an array");
            } else {
                refuse(at + ": not a key of an object");
            }
        }
        return obj;
    }

    // Appends in file order, which is also the order the components are created in. An unknown key
    // or field costs only itself; a missing type or unknown class costs the component.
    void components(const json& list, const std::string& path, std::vector<PrefabComponent>& out) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& j = list[i];
            const std::string where = "object " + path + ": components[" + std::to_string(i) + "]";
            if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
                refuse(where + ": expected an object with a \"type\"");
                continue;
            }
            PrefabComponent c;
            c.type = j["type"].get<std::string>();
            // Each object already has its Transform, so create stays null and make_object takes
            // the existing one instead of adding another.
            if (c.type == Transform::type_name) {
                c.info = &class_info_of<Transform>();
            } else {
                c.create = ClassInfo::creator(c.type);
                c.info = ClassInfo::by_name(c.type);
                // Both are needed: the creator makes the component, the class info finds its
                // fields now and again in instantiate().
                if (!c.create || !c.info) {
                    refuse("object " + path + ": component " + c.type +
                           ": no class of that name is made from data");
                    continue;
                }
            }
            const std::string component_at = "object " + path + ": component " + c.type;
            for (const auto& [key, value] : j.items()) {
                if (key == "type")
                    continue;
                if (key != "fields") {
                    refuse(component_at + ": " + key + ": not a key of a component");
                } else if (!value.is_object()) {
                    refuse(component_at + ": fields: expected an object");
                } else {
                    for (const auto& [field, field_value] : value.items()) {
                        // Only the name is checked here; the value waits for its codec in
                        // instantiate(), which relies on this check when it uses find_field()
                        // without testing for null.
                        if (c.info->find_field(field))
                            c.fields.push_back({field, field_value});
                        else
                            refuse(component_at + ": field " + field +
                                   ": the class has no such "
                                   "field");
                    }
                }
            }
            out.push_back(std::move(c));
        }
    }

    // Both refer into the Prefab being read or instantiated, so a reader must not outlive it.
    const std::string& file_;
    std::vector<std::string>& problems_;
};

// The description points into the prefab's own tree, which stays unchanged while instantiate()
// runs.
struct PendingFields {
    Component* component;
    const PrefabComponent* description;
};

// Works depth first: an object's components are queued before those of its children. Tag and layer
// are touched only when the file gave them, so otherwise they stay as create() left them.
GameObject* make_object(const PrefabObject& desc, GameObject* parent,
                        std::vector<PendingFields>& pending) {
    GameObject* obj = GameObject::create(desc.name, parent);
    if (desc.tag)
        obj->set_tag(*desc.tag);
    if (desc.layer)
        obj->set_layer(*desc.layer);
    obj->set_active(desc.active);
    for (const PrefabComponent& c : desc.components) {
        Component* made = c.create ? c.create(*obj) : &obj->transform();
        pending.push_back({made, &c});
    }
    for (const PrefabObject& child : desc.children)
        make_object(child, obj, pending);
    return obj;
}

}  // namespace

// Each early return hands back a prefab with no objects and usable_ still false. Problems inside
// single objects do not prevent it from becoming usable.
Prefab Prefab::parse(std::string_view text, std::string file) {
    Prefab prefab(std::move(file));
    PrefabReader reader(prefab.file_, prefab.problems_);
    // Measured on the raw text before any document is built, which also bounds the recursion of
    // objects() through children.
    if (json_nested_deeper_than(text)) {
        reader.refuse(fmt::format("nests deeper than {} levels", max_json_nesting));
        return prefab;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        reader.refuse("not valid JSON");
        return prefab;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        reader.refuse("expected an object with an \"objects\" array");
        return prefab;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects")
            reader.refuse(key + ": not a key of a prefab");
    prefab.objects_ = reader.objects(doc["objects"], "");
    prefab.usable_ = true;
    return prefab;
}

Prefab Prefab::load(std::string_view resource) {
    std::optional<std::string> text = Resources::load_text(resource);
    if (!text) {
        Prefab missing{std::string(resource)};
        PrefabReader(missing.file_, missing.problems_).refuse("missing");
        return missing;
    }
    return parse(*text, std::string(resource));
}

// An unusable prefab has no objects, so this returns an empty list.
std::vector<GameObject*> Prefab::instantiate(GameObject* parent) const {
    // Declared first and so destroyed last: the construction is still open while the fields below
    // are set.
    Construction batch;
    std::vector<PendingFields> pending;
    std::vector<GameObject*> roots;
    for (const PrefabObject& obj : objects_)
        roots.push_back(make_object(obj, parent, pending));
    // Fields once every object is there, so a reference may name any object of the file.
    LookupRoots scope(roots);
    // Codec errors join the problems found while reading, and are added again on each call that
    // meets them.
    PrefabReader reader(file_, problems_);
    for (const PendingFields& p : pending) {
        for (const PrefabField& f : p.description->fields) {
            const std::string error =
                p.description->info->find_field(f.name)->set(*p.component, f.value);
            if (!error.empty())
                reader.refuse("object " + inspector_path(&p.component->game_object()) +
                              ": component " + p.description->type + ": field " + f.name + ": " +
                              error);
        }
    }
    return roots;
}

}  // namespace eng
