#include "game/scenes/gameplay_damage_hud.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/enemies/boss_health_hud.hpp"
#include "game/player/damage_cues.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

constexpr eng::Color hurt_red{0.9f, 0.05f, 0.03f, 0.33f};

// A band along one edge of the screen, denser at the edge: three overlapping strips.
eng::CanvasGroup* edge_band(const char* name, GameObject* parent, Vector2 anchor, bool across,
                            float depth) {
    GameObject* band = eng::create_ui_object(name, parent);
    band->get_component<eng::RectTransform>()->stretch_to_parent();
    auto* group = band->add_component<eng::CanvasGroup>();
    // Seen, never touched: the controls under it take the presses.
    group->blocks_raycasts = false;
    group->interactable = false;
    for (int i = 1; i <= 3; ++i) {
        const float d = depth * static_cast<float>(i) / 3.0f;
        // Centred on the edge, so half of each strip is on the screen.
        const Vector2 size = across ? Vector2{1920.0f, 2.0f * d} : Vector2{2.0f * d, 1080.0f};
        ui_build::image(std::string(name) + " " + std::to_string(i), band, hurt_red,
                        {anchor, {}, size});
    }
    return group;
}

void build_damage_cues(eng::Image& player_health) {
    // A canvas of its own on the whole screen, not inside the HUD's safe area: the edges are the
    // screen's. Under the controls and the HUD, which draw over it.
    GameObject* cues_root = eng::create_ui_object("DamageCues");
    cues_root->add_component<eng::Canvas>()->sort_order = -2;
    cues_root->get_component<eng::RectTransform>()->size_delta = {1920.0f, 1080.0f};
    auto* cues = cues_root->add_component<Damage_Cues>();
    cues->Health = &player_health;
    GameObject* hits = ui_build::panel("HitDirection", cues_root, true);
    hits->get_component<eng::RectTransform>()->stretch_to_parent();
    const struct {
        Damage_Cues::Edge edge;
        const char* name;
        Vector2 anchor;
        bool across;
    } edges[] = {{Damage_Cues::top, "Top", {0.5f, 1.0f}, true},
                 {Damage_Cues::right, "Right", {1.0f, 0.5f}, false},
                 {Damage_Cues::bottom, "Bottom", {0.5f, 0.0f}, true},
                 {Damage_Cues::left, "Left", {0.0f, 0.5f}, false}};
    for (const auto& e : edges) {
        eng::CanvasGroup* band = edge_band(e.name, hits, e.anchor, e.across, 150.0f);
        band->set_alpha(0.0f);
        band->game_object().set_active(false);
        cues->Edges[static_cast<std::size_t>(e.edge)] = band;
    }
    GameObject* low = ui_build::panel("LowHealth", cues_root, false);
    low->get_component<eng::RectTransform>()->stretch_to_parent();
    cues->LowHealth = low;
    cues->LowHealthPulse = low->add_component<eng::CanvasGroup>();
    cues->LowHealthPulse->blocks_raycasts = false;
    for (const auto& e : edges)
        edge_band(e.name, low, e.anchor, e.across, 60.0f);
    // Under the HUD's health bar.
    eng::Text* warning = ui_build::text("Warning", low, "LOW HEALTH",
                                        {{0.5f, 0.5f}, {0.0f, -200.0f}, {600.0f, 60.0f}}, 44);
    warning->color = {1.0f, 0.25f, 0.2f, 1.0f};
    warning->raycast_target = false;
}

void build_boss_bar(GameObject& hud) {
    GameObject* holder =
        ui_build::panel("BossHealth", &hud, true, {{0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 70.0f}});
    auto* bar = holder->add_component<Boss_HealthHUD>();
    holder->add_component<eng::CanvasGroup>()->blocks_raycasts = false;
    GameObject* panel = ui_build::panel("Bar", holder, false, {{0.5f, 0.5f}, {}, {760.0f, 70.0f}});
    bar->Panel = panel;
    bar->Name =
        ui_build::text("Name", panel, "BOSS", {{0.5f, 1.0f}, {0.0f, -12.0f}, {760.0f, 30.0f}}, 26);
    ui_build::image("Back", panel, {0.06f, 0.05f, 0.08f, 0.85f},
                    {{0.5f, 0.0f}, {0.0f, 16.0f}, {548.0f, 28.0f}});
    eng::Image* fill = ui_build::image("Fill", panel, {0.75f, 0.12f, 0.55f, 1.0f},
                                       {{0.5f, 0.0f}, {0.0f, 16.0f}, {536.0f, 18.0f}});
    fill->type = eng::ImageType::filled;
    fill->fill_method = eng::FillMethod::horizontal;
    bar->Fill = fill;
}

}  // namespace

void build_damage_hud(GameObject& hud, eng::Image& player_health) {
    build_damage_cues(player_health);
    build_boss_bar(hud);
}
