/*
 * Keeps material slots and a parallel list of flags saying which slots hold this renderer's own
 * material. Shared setters clear the flags, while material() and materials() go through own(),
 * which copies a slot at most once until a shared material is set there again. Enabling and
 * disabling add the renderer to the current world's render system and take it out.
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
}

MaterialPtr Renderer::shared_material() const {
    return slots_.empty() ? nullptr : slots_.front();
}

void Renderer::set_shared_material(MaterialPtr m) {
    if (slots_.empty()) {
        slots_.push_back(std::move(m));
        own_.push_back(false);
    } else {
        // Clearing the flag makes the next material() call copy the new material, instead of
        // handing out the shared one for editing.
        slots_.front() = std::move(m);
        own_.front() = false;
    }
}

void Renderer::set_shared_materials(std::vector<MaterialPtr> ms) {
    slots_ = std::move(ms);
    // Both lists must stay the same length, since own() indexes them with one slot number and no
    // bounds check.
    own_.assign(slots_.size(), false);
}

MaterialPtr Renderer::own(std::size_t slot) {
    if (own_[slot])
        return slots_[slot];
    slots_[slot] =
        slots_[slot] ? slots_[slot]->instantiate() : std::make_shared<Material>("Default-Material");
    // Set once the slot holds the copy, so later calls return that same object and earlier edits
    // persist.
    own_[slot] = true;
    return slots_[slot];
}

MaterialPtr Renderer::material() {
    if (slots_.empty()) {
        // An empty slot gives own() something to fill; finding null there, it creates the default
        // material.
        slots_.push_back(nullptr);
        own_.push_back(false);
    }
    return own(0);
}

void Renderer::set_material(MaterialPtr m) {
    set_shared_material(std::move(m));
    // Must follow the shared setter, which guarantees that slot 0 exists but marks it as shared.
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
    // Only the centre is set; the extent stays at the Bounds default, whatever geometry a derived
    // renderer draws.
    b.center = transform().position();
    return b;
}

Color Renderer::material_color() const {
    const MaterialPtr m = shared_material();
    return m ? m->color() : colors::white;
}

void Renderer::set_material_color(Color c) {
    // Goes through material(), so tinting may create this renderer's copy but leaves the shared
    // material unchanged.
    material()->set_color(c);
}

std::vector<std::string> Renderer::material_names() const {
    std::vector<std::string> names;
    for (const MaterialPtr& m : slots_)
        names.push_back(m ? m->name() : std::string());
    // An empty slot still adds an empty string, so list positions match slot numbers.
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

}  // namespace eng
