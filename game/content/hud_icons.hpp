#pragma once
// The on-screen controls' icons, drawn procedurally once per process into one atlas: white shapes
// on a clear ground, so an image's colour tints them. Each icon is a union of simple shapes in a
// unit square (x right, y up, 0..1); add an icon by adding an entry to the table in the source.
#include <string_view>

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace hud_icons {

// "Disc", "Ring", "Pause", "Close", "Jump", "Fire", "Coin", "Back", "Lock", "Flag", "Shield",
// "Pin", the store's "Cart", "Robot", "NoAds", the calendar's "Coins", "Unlock", "Tick" and
// "Gift", the pager's "Left" and "Right", and the fighting
// controls' "Fist", "Scope", "Star", "Orb", "Rocket", "Car", "Snake", "Stomp", and the minimap's
// "Diamond", and the failed screen's "Clock" and "Drop"; null (and an error naming the icon) for
// an unknown name.
eng::SpritePtr get(std::string_view name);
const eng::SpriteAtlasPtr& atlas();

}  // namespace hud_icons
