#pragma once
// The showroom's floor round the turntable as one mesh coloured per vertex: square slabs with
// dark seams between them, each slab a shade of its own, brighter near the centre as under a
// spotlight, and fading to the plain slab colour at the rim, where a plain floor carries on. No
// texture: sampling one over the whole lower half of the screen cost a software rasteriser more
// than the rest of the scene.
#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/render/mesh.hpp"

struct StageFloorLook {
    eng::Color slab = eng::colors::white;
    eng::Color seam = eng::colors::black;
    float slab_metres = 3.0f;
    int slabs = 8;  // along each side
    float seam_metres = 0.06f;
    float pool = 0.2f;  // how much brighter the centre is than the rim
    std::uint32_t seed = 1;

    float half_size() const { return slab_metres * static_cast<float>(slabs) / 2.0f; }
};

// In the XZ plane facing +Y, centred on the origin, half_size() metres each way.
eng::MeshPtr make_stage_floor(const StageFloorLook& look);
