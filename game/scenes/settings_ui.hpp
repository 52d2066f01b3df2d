#pragma once
// The settings screen: a full-screen dialog under a canvas, hidden at start, with its
// controller (Zorva_Settings). Everything on its card is laid out again whenever the page, the
// rows shown or the text size change, so the rows re-flow: larger text gives taller rows and
// fewer of them a page.
namespace eng {
class GameObject;
}
class Zorva_MainMenu;
class Zorva_Settings;

Zorva_Settings* build_settings_screen(eng::GameObject* canvas);

// The main menu's way in: a SETTINGS button under the music switch (in the menu's button
// column, so the menu's dialogs cover it) and the screen, whose back key the menu leaves to it.
void build_main_menu_settings(Zorva_MainMenu& menu, eng::GameObject* canvas);
