#pragma once
#include "game/scenes/ui_build.hpp"

// The coin store's overlay, as the menus place it: a dialog of item cards (the items of
// assets/store/items.json), the coin balance and the round close control.
namespace eng {
class AudioSource;
class Button;
class GameObject;
}  // namespace eng
class Zorva_StoreManager;

// Builds the overlay under `canvas`, hidden, and over it the not-enough-coins dialog a press the
// balance cannot pay opens (the store's NotEnoughCoins; its Dialog opens and closes); the
// returned store sits on the object that opens and closes. Each control plays `click`.
Zorva_StoreManager& build_store_overlay(eng::GameObject* canvas, eng::AudioSource& click);

// The round store control (a cart) at `place` under `parent`. Made before the overlay, so the
// overlay is drawn over it; opens_store wires it.
eng::Button* store_button(eng::GameObject* parent, const ui_build::Place& place,
                          eng::AudioSource& click);
// A press of `control` opens `store`.
void opens_store(eng::Button& control, Zorva_StoreManager& store);
