#pragma once
// Which mesh a MeshRenderer on the same object draws; a change tells the renderer.
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

class MeshFilter final : public Component {
    ENG_COMPONENT(MeshFilter)
    static void describe(ClassDescriber& d);

    void on_destroy() override;

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr m);
    std::string mesh_name() const { return mesh_ ? mesh_->name() : std::string(); }

  private:
    void tell_renderer() const;

    MeshPtr mesh_;
};

}  // namespace eng
