#pragma once
// Which mesh a MeshRenderer on the same object draws.
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

class MeshFilter final : public Component {
    ENG_COMPONENT(MeshFilter)
    static void describe(ClassDescriber& d);

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr m) { mesh_ = std::move(m); }
    std::string mesh_name() const { return mesh_ ? mesh_->name() : std::string(); }

  private:
    MeshPtr mesh_;
};

}  // namespace eng
