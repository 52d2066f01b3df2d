#pragma once
// Base of everything drawn with materials. Material slots start as shared materials; asking for
// material() or materials() replaces them with this renderer's own copies (made once), so a
// change reaches this renderer alone. shared_material() never copies.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/bounds.hpp"
#include "engine/render/material.hpp"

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

  protected:
    Renderer() = default;

  private:
    MaterialPtr own(std::size_t slot);

    std::vector<MaterialPtr> slots_;
    std::vector<bool> own_;
};

}  // namespace eng
