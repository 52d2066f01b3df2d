#include "game/scenes/gameplay_damage_hud.hpp"

#include <array>
#include <iterator>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/enemies/boss_health_hud.hpp"
#include "game/player/damage_cues.hpp"
#include "game/scenes/ui_build.hpp"
#include "game/services/ad_safe_area.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

constexpr eng::Color hurt_red{0.9f, 0.05f, 0.03f, 0.7f};

// White fading to clear away from the screen's edge, eased so the glow has no inner rim: one
// texture per edge, the edge's end opaque.
eng::SpritePtr edge_glow(Vector2 edge) {
    constexpr int steps = 64;
    const bool across = edge.y != 0.5f;
    auto tex = std::make_shared<eng::Texture>("Edge Glow", across ? 1 : steps, across ? steps : 1,
                                              eng::colors::clear);
    tex->wrap = eng::WrapMode::clamp;
    for (int i = 0; i < steps; ++i) {
        // i counts from the bottom or left; t is the distance from the lit edge, 0..1.
        const float from_start = (static_cast<float>(i) + 0.5f) / steps;
        const float t = (across ? edge.y : edge.x) > 0.5f ? 1.0f - from_start : from_start;
        const float alpha = (1.0f - t) * (1.0f - t);
        tex->set_pixel(across ? 0 : i, across ? i : 0, {1.0f, 1.0f, 1.0f, alpha});
    }
    return eng::Sprite::create("Edge Glow", tex);
}

// A soft glow (`edge_glow` of the edge) along one edge of the screen, `depth` deep, running the
// edge's whole length.
eng::CanvasGroup* edge_band(const char* name, GameObject* parent, Vector2 edge,
                            const eng::SpritePtr& glow_sprite, float depth) {
    GameObject* band = eng::create_ui_object(name, parent);
    band->get_component<eng::RectTransform>()->stretch_to_parent();
    auto* group = band->add_component<eng::CanvasGroup>();
    // Seen, never touched: the controls under it take the presses.
    group->blocks_raycasts = false;
    group->interactable = false;
    const bool across = edge.y != 0.5f;
    eng::Image* glow = ui_build::image(std::string(name) + " Glow", band, hurt_red, {});
    glow->sprite = glow_sprite;
    glow->raycast_target = false;
    auto* rect = glow->game_object().get_component<eng::RectTransform>();
    rect->anchor_min = across ? Vector2{0.0f, edge.y} : Vector2{edge.x, 0.0f};
    rect->anchor_max = across ? Vector2{1.0f, edge.y} : Vector2{edge.x, 1.0f};
    rect->pivot = edge;
    rect->anchored_position = Vector2{0.0f};
    rect->size_delta = across ? Vector2{0.0f, depth} : Vector2{depth, 0.0f};
    return group;
}

// A panel over the whole screen, banner strip included: the edges that glow are the screen's.
GameObject* whole_screen(const char* name, GameObject* canvas, bool active) {
    GameObject* panel = ui_build::panel(name, canvas, active);
    auto* fit = panel->add_component<AdSafeArea>();
    fit->ConformX = false;
    fit->ConformY = false;
    return panel;
}

void build_damage_cues(eng::Image& player_health) {
    // A canvas of its own on the whole screen, under the controls and the HUD, which draw over it.
    GameObject* cues_root = eng::create_ui_object("DamageCues");
    cues_root->add_component<eng::Canvas>()->sort_order = -2;
    cues_root->get_component<eng::RectTransform>()->size_delta = {1920.0f, 1080.0f};
    auto* cues = cues_root->add_component<Damage_Cues>();
    cues->Health = &player_health;
    GameObject* hits = whole_screen("HitDirection", cues_root, true);
    const struct {
        Damage_Cues::Edge edge;
        const char* name;
        Vector2 anchor;
    } edges[] = {{Damage_Cues::top, "Top", {0.5f, 1.0f}},
                 {Damage_Cues::right, "Right", {1.0f, 0.5f}},
                 {Damage_Cues::bottom, "Bottom", {0.5f, 0.0f}},
                 {Damage_Cues::left, "Left", {0.0f, 0.5f}}};
    std::array<eng::SpritePtr, std::size(edges)> glows;
    for (std::size_t i = 0; i < std::size(edges); ++i)
        glows[i] = edge_glow(edges[i].anchor);
    for (std::size_t i = 0; i < std::size(edges); ++i) {
        const auto& e = edges[i];
        eng::CanvasGroup* band = edge_band(e.name, hits, e.anchor, glows[i], 220.0f);
        band->set_alpha(0.0f);
        band->game_object().set_active(false);
        cues->Edges[static_cast<std::size_t>(e.edge)] = band;
    }
    GameObject* low = whole_screen("LowHealth", cues_root, false);
    cues->LowHealth = low;
    // The frame pulses; the warning stays steady, to be read.
    GameObject* frame = ui_build::panel("Frame", low, true);
    cues->LowHealthPulse = frame->add_component<eng::CanvasGroup>();
    cues->LowHealthPulse->blocks_raycasts = false;
    for (std::size_t i = 0; i < std::size(edges); ++i)
        edge_band(edges[i].name, frame, edges[i].anchor, glows[i], 90.0f);
    // White on a red plate below the robot: it reads over a dark road and a bright wall alike.
    eng::Image* plate = ui_build::image("WarningPlate", low, {0.78f, 0.07f, 0.05f, 0.92f},
                                        {{0.5f, 0.5f}, {0.0f, -200.0f}, {420.0f, 76.0f}});
    plate->raycast_target = false;
    eng::Text* warning = ui_build::text("Warning", &plate->game_object(), "LOW HEALTH", {}, 42);
    warning->font_style = eng::FontStyle::bold;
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
