#pragma once
// A template of objects read from a prefab file (docs/prefabs.md): objects with their names,
// tags, layers and active flags, their components by class name and the components' fields in
// the JSON of the classes' own field codecs; references are object paths, written from the
// file's roots. What is malformed is refused piece by piece with an error naming the file, the
// object, the component and the field; everything else is kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/class_info.hpp"

namespace eng {

class GameObject;

struct PrefabField {
    std::string name;
    nlohmann::json value;
};

struct PrefabComponent {
    std::string type;
    ComponentCreator create = nullptr;  // null for the object's own Transform
    const ClassInfo* info = nullptr;
    std::vector<PrefabField> fields;
};

struct PrefabObject {
    std::string name;
    bool active = true;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::vector<PrefabComponent> components;
    std::vector<PrefabObject> children;
};

class Prefab {
  public:
    // Reads a document; `file` names it in errors. A document that is not a prefab as a whole
    // (missing, not JSON, nested too deep, no "objects" array) reads as an empty prefab that is
    // not usable, its problem logged.
    static Prefab parse(std::string_view text, std::string file);
    // The file at an assets path ("prefabs/gameplay_hud" finds prefabs/gameplay_hud.json).
    static Prefab load(std::string_view resource);

    // Makes the objects under `parent` (scene roots when null) inside one construction, so they
    // wake with every field set; returns the roots made. A field its codec refuses is logged
    // and left as the class made it.
    std::vector<GameObject*> instantiate(GameObject* parent = nullptr) const;

    bool usable() const { return usable_; }
    const std::string& file() const { return file_; }
    const std::vector<PrefabObject>& objects() const { return objects_; }
    // Every error logged reading it and making its objects.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    explicit Prefab(std::string file) : file_(std::move(file)) {}

    std::string file_;
    bool usable_ = false;
    std::vector<PrefabObject> objects_;
    mutable std::vector<std::string> problems_;
};

}  // namespace eng
