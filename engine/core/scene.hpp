#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: a name, a build index and the objects it owns. Root order is hierarchy order.
class Scene {
  public:
    Scene(std::string name, int build_index, bool persistent = false)
        : name_(std::move(name)), build_index_(build_index), persistent_(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t object_count() const { return owned_.size(); }
    // The scene of objects kept across loads.
    bool is_persistent() const { return persistent_; }

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    void adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> release(GameObject* obj);
    // Takes over `root` and its descendants from the scene that owns them (roots untouched).
    void adopt_subtree(GameObject& root);
    void add_root(GameObject* obj, int index = -1);
    void remove_root(GameObject* obj);

    std::string name_;
    int build_index_;
    bool persistent_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
};

}  // namespace eng
