/*
 * Works out the per-bone matrices and the world bounds for a mesh bent by bones, both read from
 * the current transforms on every call.
 */
#include "engine/render/skinned_mesh_renderer.hpp"

#include "engine/core/field_codec.hpp"

namespace eng {

void SkinnedMeshRenderer::describe(ClassDescriber& d) {
    Renderer::describe(d);
    d.readonly("mesh", &SkinnedMeshRenderer::mesh_name);
    d.field("bones", &SkinnedMeshRenderer::bones);
    d.field("root_bone", &SkinnedMeshRenderer::root_bone);
}

std::vector<Matrix4> SkinnedMeshRenderer::skinning_matrices() const {
    // One slot per bone, filled or not, so the indices in BoneWeights still match.
    std::vector<Matrix4> out(bones.size(), Matrix4{1.0f});
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        if (!bone)
            continue;
        // The bind pose applies first, taking the vertex into the bone's space; a bone past the
        // end of bind_poses gets identity.
        const Matrix4 bind = i < bind_poses.size() ? bind_poses[i] : Matrix4{1.0f};
        out[i] = bone->local_to_world() * bind;
    }
    return out;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!shared_mesh)
        return Renderer::bounds();
    // Without a root bone the mesh's box follows this object's own transform.
    const Transform* anchor = root_bone.get();
    const Transform& t = anchor ? *anchor : transform();
    return shared_mesh->bounds().transformed(t.local_to_world());
}

}  // namespace eng
