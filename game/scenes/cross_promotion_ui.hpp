#pragma once
// The cross-promotion panel of a menu screen: the banner style (icon, the game's name and a
// call to play) or the frame style (the icon in a gold frame). The whole panel is the tap target
// that opens the shown game's store page; the store address comes from the front end's links.
#include "game/scenes/ui_build.hpp"
#include "game/services/zorva_cross_promotion.hpp"

namespace eng {
class AudioSource;
}

// Builds the panel at `place` under `parent` and the component that runs it, promoting
// `developer`'s games; a tap also plays `click`.
Zorva_CrossPromotion* build_cross_promotion(eng::GameObject* parent, Promo style,
                                            Developers developer, const ui_build::Place& place,
                                            eng::AudioSource& click);
