/*
 * Registers the object's area type as a property and guards it: the setter logs a value outside
 * the range and returns, so area_ keeps its last valid value.
 */
#include "engine/navigation/navigation_static.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/navigation/navmesh_build.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void NavigationStatic::describe(ClassDescriber& d) {
    d.property("area", &NavigationStatic::area, &NavigationStatic::set_area);
}

void NavigationStatic::set_area(int area) {
    if (area < 0 || area >= area_count) {
        log::errorf("NavigationStatic.area on {}: {} is not an area type (0..{})",
                    game_object().name(), area, area_count - 1);
        return;
    }
    area_ = area;
}

}  // namespace eng
