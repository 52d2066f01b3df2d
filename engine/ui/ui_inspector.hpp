#pragma once
// The state of every active interface element in hierarchy order, for the driver's `ui`
// command: one entry per element with its object path, kind and the values of its kind
// (text, colour, fill, interactable, value, sprite).
#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json list_ui_elements();

}  // namespace eng
