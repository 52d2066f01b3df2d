/*
 * Passes the given presence on as the result and logs a missing field once per object, matching by
 * field name alone.
 */
#include "game/core/inspector_checks.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"

bool InspectorChecks::require(bool present, std::string_view component, std::string_view field) {
    if (present)
        return true;
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        eng::log::errorf("{}: {} is not set in the inspector !", component, field);
    }
    return false;
}
