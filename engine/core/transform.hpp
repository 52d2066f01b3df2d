#pragma once
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace eng {

// Placement of an object and its place in the hierarchy. World values are derived from the parent
// chain and cached until something above changes.
class Transform final : public Component {
    ENG_COMPONENT(Transform)
    static void describe(ClassDescriber& d);

    Transform* parent() const { return parent_; }
    // Re-parents; with `world_position_stays` the world placement is kept, otherwise the local
    // values are kept (and the world placement follows the new parent).
    void set_parent(Transform* parent, bool world_position_stays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Transform* child(std::size_t index) const;
    // A descendant by "name/name" path (inactive ones included), or null.
    Transform* find(std::string_view path) const;
    Transform* root();
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_child_of(const Transform& ancestor) const;

    Vector3 local_position() const { return local_position_; }
    Quaternion local_rotation() const { return local_rotation_; }
    Vector3 local_scale() const { return local_scale_; }
    void set_local_position(const Vector3& p);
    void set_local_rotation(const Quaternion& q);
    void set_local_scale(const Vector3& s);
    Vector3 local_euler_angles() const;
    void set_local_euler_angles(const Vector3& deg);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossy_scale() const;
    void set_position(const Vector3& p);
    void set_rotation(const Quaternion& q);
    void set_position_and_rotation(const Vector3& p, const Quaternion& q);
    Vector3 euler_angles() const;
    void set_euler_angles(const Vector3& deg);

    Vector3 forward() const { return rotation() * vec_forward; }
    Vector3 right() const { return rotation() * vec_right; }
    Vector3 up() const { return rotation() * vec_up; }
    void set_forward(const Vector3& f);

    const Matrix4& local_to_world() const;
    Matrix4 world_to_local() const;
    Vector3 transform_point(const Vector3& p) const;
    Vector3 inverse_transform_point(const Vector3& p) const;
    Vector3 transform_direction(const Vector3& d) const;
    Vector3 inverse_transform_direction(const Vector3& d) const;
    Vector3 transform_vector(const Vector3& v) const;

    void translate(const Vector3& delta, bool in_world_space = false);
    void rotate(const Vector3& euler_deg, bool in_world_space = false);
    void look_at(const Vector3& target, const Vector3& up = vec_up);

    // Rises whenever the world placement changes (own or inherited); bodies and renderers compare
    // it with the value they last saw. The sum of the chain's own counters, so a move raises a
    // whole subtree's without walking it.
    std::uint64_t version() const;

    // A watcher (the physics world, for the transforms of its bodies and colliders) tells from
    // one counter whether any watched transform moved, or its object changed layer, since it
    // last looked, instead of asking each of them.
    void watch();
    void unwatch();
    static std::uint64_t watched_changes() { return watched_changes_; }

  private:
    friend class GameObject;
    friend class World;
    void mark_dirty();
    void dirty_subtree();
    // After a change of parent: the version goes on rising from `before`.
    void keep_version_rising(std::uint64_t before);
    void detach_from_parent();
    void attach_to(Transform* parent, int index);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 local_position_{0.0f};
    Quaternion local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 local_scale_{1.0f};
    mutable Matrix4 world_{1.0f};
    mutable Quaternion world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
    mutable std::uint64_t world_version_ = 1;  // version() as of the last clean matrix
    std::uint32_t watchers_ = 0;
    inline static std::uint64_t watched_changes_ = 0;
};

}  // namespace eng
