/*
 * Builds two pages in one box, with one shown at a time, and the tab buttons that swap them. The
 * controls page is a grid of text cells laid out from a column table and a fixed row step; its
 * component receives the rows and the key and controller cells, which start empty. The modes page
 * is one block of rich text. Both pages must exist before the tabs, whose click calls refer to
 * them.
 */
#include "game/scenes/help_ui.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/help_rows.hpp"
#include "game/core/game_names.hpp"
#include "game/frontend/zorva_help_controls.hpp"
#include "game/scenes/frontend_ui.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

using ui_build::centre;
const eng::Color tab_blue{0.14f, 0.42f, 0.62f, 0.95f};

// The table's columns: the row's label, the keys, the controller and the touch control.
struct Column {
    const char* heading;
    float x, width;
};
// x is the middle of a column, measured from the page's centre: the keys at -130 with width 440
// span -350 to 90, and the controller column starts at 100, so neighbours do not overlap.
constexpr Column columns[] = {
    {"", -560.0f, 380.0f},
    {"KEYBOARD, MOUSE", -130.0f, 440.0f},
    {"CONTROLLER", 230.0f, 260.0f},
    {"TOUCH", 530.0f, 320.0f},
};
constexpr float header_y = 195.0f, first_row_y = 160.0f, row_step = 32.0f;
constexpr int cell_font = 18;

const char* const modes_text =
    "<b><color=#FAC22E>Career</color></b>  Numbered levels of objectives and finish points, some "
    "against the clock: the faster you finish, the more coins you earn.\n\n"
    "<b><color=#FAC22E>Survival</color></b>  Enemies keep coming. Reach the score to win.\n\n"
    "<b><color=#FAC22E>First person</color></b>  Career-style levels through the robot's own "
    "eyes.\n\n"
    "<b><color=#FAC22E>Free roam</color></b>  An open world: walk into a green flare to start a "
    "mission.";

// A cell is as tall as the row step, so rows meet without overlapping. It takes no raycasts, so
// the table does not catch presses.
eng::Text* cell(GameObject* page, const std::string& name, const std::string& content,
                const Column& c, float y) {
    eng::Text* t =
        ui_build::text(name, page, content, {centre, {c.x, y}, {c.width, row_step}}, cell_font);
    t->alignment = eng::TextAnchor::middle_left;
    t->raycast_target = false;
    return t;
}

GameObject* controls_page(GameObject* box) {
    GameObject* page = ui_build::panel("ControlsPage", box, true);
    auto* help = page->add_component<Zorva_HelpControls>();
    help->Rows = load_help_rows();
    // Column 0 has an empty heading, so the headings start at 1.
    for (std::size_t c = 1; c < std::size(columns); ++c) {
        eng::Text* h = cell(page, std::string("Heading") + std::to_string(c), columns[c].heading,
                            columns[c], header_y);
        h->font_style = eng::FontStyle::bold;
        h->color = frontend_ui::gold;
    }
    // y falls by 32 a row: row 0 sits at 160, row 3 at 64.
    float y = first_row_y;
    for (std::size_t i = 0; i < help->Rows.size(); ++i, y -= row_step) {
        const HelpRow& row = help->Rows[i];
        const std::string n = std::to_string(i);
        cell(page, "Label" + n, row.label, columns[0], y)->font_style = eng::FontStyle::bold;
        // One key text and one controller text are added per row, so index i means the same
        // control in Rows, KeyTexts and PadTexts.
        help->KeyTexts.push_back(cell(page, "Keys" + n, "", columns[1], y));
        help->PadTexts.push_back(cell(page, "Pad" + n, "", columns[2], y));
        cell(page, "Touch" + n, row.touch, columns[3], y);
    }
    return page;
}

}  // namespace

void build_help_pages(GameObject* box, eng::AudioSource& click) {
    GameObject* controls = controls_page(box);
    GameObject* modes = ui_build::panel("ModesPage", box, false);
    eng::Text* text =
        ui_build::text("Modes", modes, modes_text, {centre, {0.0f, -30.0f}, {1500.0f, 460.0f}}, 26);
    text->alignment = eng::TextAnchor::upper_left;
    text->line_spacing = 1.1f;
    struct Tab {
        const char* name;
        const char* label;
        float x;
        GameObject* shows;
        GameObject* hides;
    };
    // Each tab shows its own page and hides the other, so pressing the tab of the open page leaves
    // the pages as they are.
    for (const Tab& t : {Tab{"ControlsTab", "CONTROLS", -600.0f, controls, modes},
                         Tab{"ModesTab", "MODES", 600.0f, modes, controls}}) {
        eng::Button* b = frontend_ui::button(
            t.name, box, t.label, {{0.5f, 1.0f}, {t.x, -65.0f}, {300.0f, 80.0f}}, tab_blue, 34);
        b->on_click.add_listener(eng::persistent_call(click, actions::Play));
        b->on_click.add_listener(eng::set_active_call(*t.shows, true));
        b->on_click.add_listener(eng::set_active_call(*t.hides, false));
    }
}
