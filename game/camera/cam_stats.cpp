/*
 * Exposes the four camera numbers to the class describer under their member names.
 */
#include "game/camera/cam_stats.hpp"

#include "engine/core/field_codec.hpp"

void CamStats::describe(eng::ClassDescriber& d) {
    d.field("distance", &CamStats::distance);
    d.field("height", &CamStats::height);
    d.field("rotationDamping", &CamStats::rotationDamping);
    d.field("heightDamping", &CamStats::heightDamping);
}
