#pragma once
// Base of everything drawn with materials. Material slots start as shared materials; asking for
// material() or materials() replaces them with this renderer's own copies (made once), so a
// change reaches this renderer alone. shared_material() never copies.
// While enabled, a renderer that draws a mesh owns one render-instance slot per sub-mesh it
// draws in its world's table; the render system keeps them current before each frame drawn.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/bounds.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_instance.hpp"

namespace eng {

class Renderer : public Behaviour {
    ENG_COMPONENT(Renderer)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;

    // Slot 0, or null.
    MaterialPtr shared_material() const;
    void set_shared_material(MaterialPtr m);
    const std::vector<MaterialPtr>& shared_materials() const { return slots_; }
    void set_shared_materials(std::vector<MaterialPtr> ms);

    // This renderer's own material in slot 0, copied from the shared one on first access (a
    // renderer with no material gets a new default one).
    MaterialPtr material();
    // Slot 0 becomes `m`, treated as this renderer's own.
    void set_material(MaterialPtr m);
    // Own copies of every slot.
    const std::vector<MaterialPtr>& materials();
    bool has_own_material(std::size_t slot) const;

    bool cast_shadows = true;
    bool receive_shadows = true;
    int sorting_order = 0;

    // World-space box around what is drawn.
    virtual Bounds bounds() const;

    // The inspector's view of slot 0 (reading does not copy; writing does).
    Color material_color() const;
    void set_material_color(Color c);
    std::vector<std::string> material_names() const;
    // Each slot's "_MainTex" by name ("" for none), for the driver's inspector.
    std::vector<std::string> material_texture_names() const;

    // The render-instance slots: rewritten in full when marked stale or when the mesh's version
    // moved, their placement when the transform's version moved; otherwise only the layer and
    // the shadow switch are compared. Called by the render system.
    void sync_instances(RenderInstances& table);
    void release_instances(RenderInstances& table);
    // The mesh or the materials changed.
    void mark_instances_stale() { instances_stale_ = true; }
    // Drawn in this order among equals (the render system numbers renderers as they enable).
    void set_draw_order(std::uint64_t order) { draw_order_ = order; }

  protected:
    Renderer() = default;
    // The mesh its slots draw (none: it owns no slots).
    virtual MeshPtr drawn_mesh() const { return nullptr; }

  private:
    MaterialPtr own(std::size_t slot);
    void write_instances(RenderInstances& table);
    void place_instances(RenderInstances& table);

    std::vector<MaterialPtr> slots_;
    std::vector<bool> own_;
    std::vector<std::uint32_t> instances_;
    bool instances_stale_ = true;
    std::uint64_t seen_transform_version_ = 0;
    std::uint64_t seen_mesh_version_ = 0;
    std::uint32_t seen_layer_bit_ = 0;
    bool seen_cast_shadows_ = false;
    std::uint64_t draw_order_ = 0;
};

}  // namespace eng
