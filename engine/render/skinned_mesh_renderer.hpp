#pragma once
// Draws a mesh deformed by bones. Bone i moves the vertices weighted to it by
// bone_world * bind_poses[i]; weights are up to four (bone index, weight) pairs per vertex.
#include <array>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

struct BoneWeights {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{1.0f, 0.0f, 0.0f, 0.0f};
};

class SkinnedMeshRenderer final : public Renderer {
    ENG_COMPONENT(SkinnedMeshRenderer)
    static void describe(ClassDescriber& d);

    MeshPtr shared_mesh;
    std::vector<Ref<Transform>> bones;
    // Inverse of each bone's world matrix in the pose the mesh was modelled in.
    std::vector<Matrix4> bind_poses;
    // One entry per vertex, or empty for a rigid mesh following root_bone.
    std::vector<BoneWeights> weights;
    Ref<Transform> root_bone;

    // Each bone's skinning matrix now; a missing bone keeps its bind pose (identity).
    std::vector<Matrix4> skinning_matrices() const;
    Bounds bounds() const override;
    std::string mesh_name() const { return shared_mesh ? shared_mesh->name() : std::string(); }
};

}  // namespace eng
