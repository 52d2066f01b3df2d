/*
 * Stores each object's placement relative to its parent and derives the world matrix, rotation and
 * version from it on demand. Setters write local values and mark the subtree dirty; world readers
 * go through local_to_world(), which rebuilds from the nearest clean ancestor down. A version sums
 * the changes along the parent chain, so one number tells whether a placement may have moved.
 * Reparenting updates the child or root lists, the owning scene and the version together, and can
 * restore the world placement afterwards.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"

namespace eng {

// Values set by name pass through the ordinary setters, so they dirty the subtree too. The world
// properties are converted through whatever parent is there at that moment.
void Transform::describe(ClassDescriber& d) {
    d.property("localPosition", &Transform::local_position, &Transform::set_local_position);
    d.property("localRotation", &Transform::local_rotation, &Transform::set_local_rotation);
    d.property("localScale", &Transform::local_scale, &Transform::set_local_scale);
    d.property("position", &Transform::position, &Transform::set_position);
    d.property("rotation", &Transform::rotation, &Transform::set_rotation);
}

// The version rises on every call, even when the transform is already dirty and the walk below
// stops at once. A clean watched transform adds two to watched_changes_, a dirty one adds one, so
// the counter signals change and does not count moves.
void Transform::mark_dirty() {
    ++version_;
    watched_changes_ += watchers_ > 0;
    dirty_subtree();
}

void Transform::dirty_subtree() {
    // A matrix is made clean only together with its parent's, so below a dirty transform every
    // one is dirty already: the walk stops there. A watched one is dirty only if it moved since
    // its watcher last read it (reading the version cleans it), so that move was counted.
    if (dirty_)
        return;
    dirty_ = true;
    watched_changes_ += watchers_ > 0;
    for (Transform* c : children_)
        c->dirty_subtree();
}

std::uint64_t Transform::version() const {
    // Kept with the matrix: a clean transform's chain has not changed since, nor has the sum.
    // Whoever asks for the version of a moved transform reads its placement next.
    local_to_world();
    return world_version_;
}

// Starting to watch moves the counter as well, so a change in who is watched shows up like a
// movement.
void Transform::watch() {
    ++watchers_;
    ++watched_changes_;
}

void Transform::unwatch() {
    if (watchers_ > 0)
        --watchers_;
    ++watched_changes_;
}

// Call it after parent_ has changed, with the version read before. From 10 under a parent at 4,
// version_ becomes 7 and the sum 11; under a parent at 20 it wraps, and the sum still comes to 11.
void Transform::keep_version_rising(std::uint64_t before) {
    // Under a new parent the sum starts one past what it was (unsigned, so it may wrap).
    version_ = before + 1 - (parent_ ? parent_->version() : 0);
}

const Matrix4& Transform::local_to_world() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0),
        // the local point (1,0,0) lands on (7,0,0).
        Matrix4 local = glm::translate(Matrix4(1.0f), local_position_) *
                        glm::mat4_cast(local_rotation_) * glm::scale(Matrix4(1.0f), local_scale_);
        if (parent_) {
            world_ = parent_->local_to_world() * local;
            // Composed from quaternions rather than taken from the matrix, whose columns also
            // carry scale. Normalizing keeps rounding from building up along the chain.
            world_rotation_ = glm::normalize(parent_->rotation() * local_rotation_);
            world_version_ = version_ + parent_->version();
        } else {
            world_ = local;
            world_rotation_ = local_rotation_;
            world_version_ = version_;
        }
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vector3 Transform::position() const {
    return Vector3(local_to_world()[3]);
}

Quaternion Transform::rotation() const {
    // Called for its effect: it refreshes world_rotation_ if the transform is dirty.
    local_to_world();
    return world_rotation_;
}

// Column lengths lose the sign, so a scale of -2 reads as 2. Under a rotated parent with uneven
// scale the result is only an approximation.
Vector3 Transform::lossy_scale() const {
    const Matrix4& m = local_to_world();
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

void Transform::set_local_position(const Vector3& p) {
    local_position_ = p;
    mark_dirty();
}

void Transform::set_local_rotation(const Quaternion& q) {
    local_rotation_ = glm::normalize(q);
    mark_dirty();
}

void Transform::set_local_scale(const Vector3& s) {
    local_scale_ = s;
    mark_dirty();
}

Vector3 Transform::local_euler_angles() const {
    return to_euler(local_rotation_);
}
void Transform::set_local_euler_angles(const Vector3& deg) {
    set_local_rotation(euler(deg));
}

// With an unrotated parent at (10,0,0) and scale 2, the world point (14,0,0) is stored as (2,0,0).
void Transform::set_position(const Vector3& p) {
    set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void Transform::set_rotation(const Quaternion& q) {
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both members directly so the subtree is dirtied and the version raised once, not twice.
void Transform::set_position_and_rotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        local_position_ = parent_->inverse_transform_point(p);
        local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        local_position_ = p;
        local_rotation_ = glm::normalize(q);
    }
    mark_dirty();
}

Vector3 Transform::euler_angles() const {
    return to_euler(rotation());
}
void Transform::set_euler_angles(const Vector3& deg) {
    set_rotation(euler(deg));
}
void Transform::set_forward(const Vector3& f) {
    set_rotation(look_rotation(f));
}

// Points take scale, rotation and translation; directions only rotation; vectors rotation and
// scale. Unrotated at (5,0,0) with scale 2, (1,0,0) gives (7,0,0), (1,0,0) and (2,0,0)
// respectively.
Vector3 Transform::transform_point(const Vector3& p) const {
    return Vector3(local_to_world() * Vector4(p, 1.0f));
}
Vector3 Transform::inverse_transform_point(const Vector3& p) const {
    return Vector3(world_to_local() * Vector4(p, 1.0f));
}
Vector3 Transform::transform_direction(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::inverse_transform_direction(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::transform_vector(const Vector3& v) const {
    return Vector3(local_to_world() * Vector4(v, 0.0f));
}

// A local delta is turned but not scaled, so its length stays in world units.
void Transform::translate(const Vector3& delta, bool in_world_space) {
    set_position(position() + (in_world_space ? delta : transform_direction(delta)));
}

void Transform::rotate(const Vector3& euler_deg, bool in_world_space) {
    Quaternion q = euler(euler_deg);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (in_world_space) {
        set_rotation(q * rotation());
    } else {
        set_local_rotation(local_rotation_ * q);
    }
}

void Transform::look_at(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(dir) > 1e-6f)
        set_rotation(look_rotation(dir, up));
}

Transform* Transform::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Follows the first live child of each name and does not backtrack: if two children are called "a"
// and only the second has "b", "a/b" gives null. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (!c->game_object().is_destroy_marked() && c->game_object().name() == part) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which is how set_parent() also refuses to parent an
// object to itself.
bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

int Transform::sibling_index() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = game_object().scene()->roots();
    auto it = std::find(roots.begin(), roots.end(), &game_object());
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Transform::set_sibling_index(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        // The index counts positions without this child: moving A to 2 in A, B, C leaves B, C and
        // gives B, C, A.
        std::erase(list, this);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Scene* s = game_object().scene();
        s->remove_root(&game_object());
        s->add_root(&game_object(), index);
    }
}

// Does not dirty anything; set_parent() does that afterwards, through attach_to() or directly.
void Transform::detach_from_parent() {
    if (parent_) {
        const std::uint64_t before = version();
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        keep_version_rising(before);
    }
}

// Expects the transform to have left its old list already. A negative index or one past the end
// appends.
void Transform::attach_to(Transform* parent, int index) {
    const std::uint64_t before = version();
    parent_ = parent;
    keep_version_rising(before);
    auto& list = parent->children_;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        list.push_back(this);
    } else {
        list.insert(list.begin() + index, this);
    }
    mark_dirty();
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_)
        return;
    if (parent && parent->is_child_of(*this))
        return;  // would make a cycle
    // Read before any link changes, since afterwards the chain leads through the new parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossy_scale();
    GameObject& obj = game_object();
    if (parent_) {
        detach_from_parent();
    } else {
        obj.scene()->remove_root(&obj);
    }
    if (parent) {
        // An object follows its new parent into the parent's scene, with its subtree.
        Scene* target = parent->game_object().scene();
        if (target != obj.scene())
            target->adopt_subtree(obj);
        attach_to(parent, -1);
    } else {
        obj.scene()->add_root(&obj);
        mark_dirty();
    }
    if (world_position_stays) {
        Vector3 parent_scale = parent_ ? parent_->lossy_scale() : Vector3(1.0f);
        // World scale 4 under a parent at 2 becomes local 2; the lower bound avoids dividing by
        // zero. The direct write needs the call below to mark the subtree dirty.
        local_scale_ = s / glm::max(parent_scale, Vector3(1e-6f));
        set_position_and_rotation(p, r);
    }
    // Runs last, when the lists, scene and placement are all settled.
    World::current().on_parent_changed(obj);
}

}  // namespace eng
