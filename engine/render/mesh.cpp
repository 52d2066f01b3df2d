/*
 * Derives bounds and normals from a mesh's streams and checks that the streams agree. Both
 * recalculations raise the version, which drawable() compares with the one it last checked, so
 * editing a stream without marking the change leaves its old answer standing.
 */
#include "engine/render/mesh.hpp"

#include <string>

namespace eng {

// An index past the end gives an empty range, so there is nothing to draw for it.
SubMesh Mesh::submesh(std::size_t i) const {
    if (submeshes.empty())
        return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
    return i < submeshes.size() ? submeshes[i] : SubMesh{};
}

void Mesh::recalculate_bounds() {
    if (positions.empty()) {
        bounds_ = Bounds{};
    } else {
        Vector3 lo = positions.front();
        Vector3 hi = lo;
        for (const Vector3& p : positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::from_min_max(lo, hi);
    }
    mark_changed();
}

void Mesh::recalculate_normals() {
    normals.assign(positions.size(), Vector3{0.0f});
    const std::size_t n = positions.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= n || b >= n || c >= n)
            continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so legs of 2 and
        // 3 at a right angle weigh 6.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Vertices with no usable triangle, or whose faces cancel out, get the up vector, as
    // normalising zero would give NaN.
    for (Vector3& v : normals)
        v = glm::dot(v, v) > 0.0f ? glm::normalize(v) : vec_up;
    mark_changed();
}

std::string Mesh::validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n)
        return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) +
               " vertices";
    if (!uvs.empty() && uvs.size() != n)
        return "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices";
    if (!colors.empty() && colors.size() != n)
        return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) +
               " vertices";
    if (indices.size() % 3 != 0)
        return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n)
            return "index " + std::to_string(i) + " = " + std::to_string(indices[i]) +
                   " is out of range";
    }
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        const SubMesh& sm = submeshes[s];
        // Widened before adding, since a 32-bit sum could wrap and pass the check.
        if (std::size_t(sm.index_start) + sm.index_count > indices.size())
            return "sub-mesh " + std::to_string(s) + " runs past the indices";
    }
    return {};
}

// Versions start at 1 and the checked one at 0, so the first call always validates.
bool Mesh::drawable() const {
    if (drawable_checked_ != version_) {
        drawable_ = !indices.empty() && validate().empty();
        drawable_checked_ = version_;
    }
    return drawable_;
}

}  // namespace eng
