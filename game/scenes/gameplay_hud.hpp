#pragma once
// The play screen's canvas: its layout is the prefab file assets/prefabs/gameplay_hud.json; here
// the controller's handles are bound to its pieces by path and what is procedural is added.
namespace eng {
class GameObject;
}
struct Game_Dialogues;

struct GameplayHud {
    eng::GameObject* canvas = nullptr;
    eng::GameObject* hud = nullptr;  // the play overlay, hidden for cut scenes
};

// A damaged or missing layout file is logged (file, object, component, field) and leaves an
// empty canvas and overlay, so the scene still builds; handles without a piece stay empty.
GameplayHud build_gameplay_hud(Game_Dialogues& d);
