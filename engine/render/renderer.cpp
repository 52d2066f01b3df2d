/*
 * Holds a renderer's material slots and mirrors what it draws into the render system's instance
 * table, one slot per sub-mesh drawn. Enabling registers it and marks it stale; from then on
 * sync_instances() does the least work a change calls for: a full rewrite, a new placement, or
 * just the layer and shadow flag. own_ runs parallel to slots_ and tells which materials this
 * renderer treats as its own, so both must change together. The table holds raw pointers to
 * material blocks, so swapping a material has to set instances_stale_.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/render_system.hpp"

namespace eng {

void Renderer::describe(ClassDescriber& d) {
    d.field("cast_shadows", &Renderer::cast_shadows);
    d.field("receive_shadows", &Renderer::receive_shadows);
    d.field("sorting_order", &Renderer::sorting_order);
    d.readonly("materials", &Renderer::material_names);
    d.readonly("textures", &Renderer::material_texture_names);
    d.property("color", &Renderer::material_color, &Renderer::set_material_color);
}

void Renderer::on_enable() {
    RenderSystem::current().add(this);
}

void Renderer::on_disable() {
    RenderSystem::withdraw(this);
    instances_.clear();  // the table went with its world if there was none to withdraw from
}

MaterialPtr Renderer::shared_material() const {
    return slots_.empty() ? nullptr : slots_.front();
}

void Renderer::set_shared_material(MaterialPtr m) {
    instances_stale_ = true;
    if (slots_.empty()) {
        slots_.push_back(std::move(m));
        own_.push_back(false);
    } else {
        slots_.front() = std::move(m);
        own_.front() = false;
    }
}

void Renderer::set_shared_materials(std::vector<MaterialPtr> ms) {
    instances_stale_ = true;
    slots_ = std::move(ms);
    own_.assign(slots_.size(), false);
}

// Copies a shared material on first access, so edits stay with this renderer; later calls return
// the same copy. A null slot gets a new default material instead.
MaterialPtr Renderer::own(std::size_t slot) {
    if (own_[slot])
        return slots_[slot];
    instances_stale_ = true;
    slots_[slot] =
        slots_[slot] ? slots_[slot]->instantiate() : std::make_shared<Material>("Default-Material");
    own_[slot] = true;
    return slots_[slot];
}

MaterialPtr Renderer::material() {
    if (slots_.empty()) {
        slots_.push_back(nullptr);
        own_.push_back(false);
    }
    return own(0);
}

// Marks the slot as owned, so material() hands back this very object and not a copy.
void Renderer::set_material(MaterialPtr m) {
    set_shared_material(std::move(m));
    own_.front() = true;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        own(i);
    return slots_;
}

bool Renderer::has_own_material(std::size_t slot) const {
    return slot < own_.size() && own_[slot];
}

Bounds Renderer::bounds() const {
    Bounds b;
    b.center = transform().position();
    return b;
}

Color Renderer::material_color() const {
    const MaterialPtr m = shared_material();
    return m ? m->color() : colors::white;
}

// Goes through material(), so the first call gives this renderer its own copy and others sharing
// the material keep their colour; the getter reads without copying.
void Renderer::set_material_color(Color c) {
    material()->set_color(c);
}

std::vector<std::string> Renderer::material_names() const {
    std::vector<std::string> names;
    for (const MaterialPtr& m : slots_)
        names.push_back(m ? m->name() : std::string());
    return names;
}

std::vector<std::string> Renderer::material_texture_names() const {
    std::vector<std::string> names;
    for (const MaterialPtr& m : slots_) {
        const TexturePtr t = m ? m->main_texture() : nullptr;
        names.push_back(t ? t->name() : std::string());
    }
    return names;
}

void Renderer::sync_instances(RenderInstances& table) {
    // A replaced mesh is announced through the stale flag; the version catches a mesh changed in
    // place. Slots in instances_ hold a non-null mesh, as write_instances() keeps none without
    // one.
    if (instances_stale_ ||
        (!instances_.empty() && table[instances_.front()].mesh->version() != seen_mesh_version_)) {
        write_instances(table);
        return;
    }
    if (instances_.empty())
        return;
    if (transform().version() != seen_transform_version_) {
        place_instances(table);
        return;
    }
    // Plain fields anyone may write: compared each frame, written when they differ.
    const std::uint32_t layer_bit = 1u << game_object().layer();
    if (layer_bit == seen_layer_bit_ && cast_shadows == seen_cast_shadows_)
        return;
    for (std::uint32_t slot : instances_) {
        table[slot].layer_bit = layer_bit;
        table[slot].cast_shadows = cast_shadows;
    }
    seen_layer_bit_ = layer_bit;
    seen_cast_shadows_ = cast_shadows;
}

void Renderer::release_instances(RenderInstances& table) {
    for (std::uint32_t slot : instances_)
        table.release(slot);
    instances_.clear();
    instances_stale_ = true;
}

void Renderer::write_instances(RenderInstances& table) {
    instances_stale_ = false;
    const MeshPtr mesh = drawn_mesh();
    // Without materials one slot draws the first sub-mesh with the fallback. Otherwise the shorter
    // list decides: 3 materials on 2 sub-meshes take 2 slots, 1 material on 2 takes 1.
    const std::size_t count = !mesh            ? 0
                              : slots_.empty() ? 1
                                               : std::min(slots_.size(), mesh->submesh_count());
    while (instances_.size() > count) {
        table.release(instances_.back());
        instances_.pop_back();
    }
    while (instances_.size() < count)
        instances_.push_back(table.claim());
    if (count == 0)
        return;
    const bool drawable = mesh->drawable();
    for (std::size_t i = 0; i < count; ++i) {
        RenderInstance& slot = table[instances_[i]];
        slot.mesh = mesh;
        slot.material = slots_.empty() ? &MaterialBlock::fallback()
                        : slots_[i]    ? &slots_[i]->block()
                                       : nullptr;
        slot.submesh = mesh->submesh(i);
        slot.first = i == 0;
        slot.drawable = drawable;
        // The enabling number sits above the low 16 bits and the sub-mesh index in them: number 3,
        // sub-mesh 2 gives 196610. Indices must stay below 65536 or they spill into the number.
        slot.order = (draw_order_ << 16) | static_cast<std::uint64_t>(i);
    }
    seen_mesh_version_ = mesh->version();
    place_instances(table);
}

// Needs at least one slot with its mesh already written, as it reads the box from the first. It
// also records the layer and shadow flag, so the field comparison in sync_instances() finds no
// difference afterwards.
void Renderer::place_instances(RenderInstances& table) {
    const Matrix4& world = transform().local_to_world();
    const Bounds bounds = table[instances_.front()].mesh->bounds().transformed(world);
    const std::uint32_t layer_bit = 1u << game_object().layer();
    for (std::uint32_t slot : instances_) {
        RenderInstance& in = table[slot];
        in.matrix = world;
        in.bounds = bounds;
        in.layer_bit = layer_bit;
        in.cast_shadows = cast_shadows;
    }
    seen_transform_version_ = transform().version();
    seen_layer_bit_ = layer_bit;
    seen_cast_shadows_ = cast_shadows;
}

}  // namespace eng
