#pragma once
// A promoted game's icon. Its resource is a small description (JSON: "top" and "bottom" colours
// of the tile's gradient, a "glyph" among the HUD icons and its "mark" colour), drawn at load
// into a rounded tile, so the icons need no image files.
#include <string_view>

#include "engine/render/sprite.hpp"

// Null, with a warning naming the resource, when it is missing or malformed.
eng::SpritePtr load_promo_icon(std::string_view resource);
// The plain tile an icon slot shows with no icon to show.
const eng::SpritePtr& promo_icon_placeholder();
