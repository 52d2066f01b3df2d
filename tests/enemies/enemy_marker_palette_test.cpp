// The enemies' minimap markers in the colour-blind-safe palette: with it on, the drawn marker of
// an enemy on the map and of one spawned afterwards is the orange diamond; with it off again,
// the red disc.
#include <gtest/gtest.h>

#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/hud_icons.hpp"
#include "game/core/game_settings.hpp"
#include "game/enemies/enemy_marker_palette.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Copied by value, so a reading stays as it was when the palette later changes the marker. Texture
// and offset are both kept because two icons may lie on one texture and differ only in where they
// start.
struct Drawn {
    eng::Color color;
    eng::Vector2 uv_offset;
    eng::TexturePtr texture;
};

// What the map's camera sees of an enemy's marker.
Drawn drawn(eng::GameObject& enemy) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the guard below returns an empty reading instead of following a null
    // pointer.
    auto* marker = enemy.get_component<eng::MinimapMarker>();
    EXPECT_TRUE(marker && marker->drawn()) << enemy.name() << " has no marker on the map";
    if (!marker || !marker->icon_object())
        return {};
    const eng::Material& m = *marker->icon_object()->get_component<eng::MeshRenderer>()->material();
    return {m.color(), m.main_texture_offset(), m.main_texture()};
}

// The null check leaves only this helper, not the calling test, and keeps the comparisons below
// from reading a missing icon.
void expect_icon(const Drawn& d, const eng::SpritePtr& icon, const char* what) {
    ASSERT_TRUE(icon);
    EXPECT_EQ(d.texture, icon->texture()) << what;
    EXPECT_EQ(d.uv_offset, eng::Vector2(icon->uv_rect().x, icon->uv_rect().y)) << what;
}

TEST(EnemyMarkerPalette, SafeColourAndDiamondWhileOnForEnemiesThereAndSpawnedLater) {
    test::TempDir dir;  // the setting is saved here
    eng::set_data_folder(dir.path());
    // Drops settings already held in memory, so that values left by an earlier test do not carry
    // over into the temporary folder.
    eng::Prefs::global().unload();
    eng::World world;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0 / 60.0);
    };
    eng::GameObject* ground = eng::GameObject::create("Ground");
    // The box is 1 high, so with its centre at -0.5 its top lies at height 0, where the enemies
    // are placed. The mesh is built from it before any enemy exists.
    ground->transform().set_position({0.0f, -0.5f, 0.0f});
    ground->add_component<eng::BoxCollider>()->set_size({60.0f, 1.0f, 60.0f});
    ground->add_component<eng::NavigationStatic>();
    ASSERT_TRUE(eng::NavMesh::build());
    eng::GameObject* player = eng::GameObject::create("Player");
    auto* map = eng::GameObject::create("MiniMap")->add_component<eng::Minimap>();
    map->target = &player->transform();
    eng::GameObject* first = build_enemy_robot();
    first->transform().set_position({5.0f, 0.0f, 5.0f});
    frames(2);
    // Supplies the expected colours only; it is not attached to any object.
    const Enemy_MarkerPalette palette;
    const eng::SpritePtr disc = eng::Minimap::disc_icon();
    const eng::SpritePtr diamond = hud_icons::get("Diamond");

    Drawn plain = drawn(*first);
    EXPECT_EQ(plain.color, palette.Plain);
    expect_icon(plain, disc, "off at the start");

    // The first enemy already has its marker when the setting changes, while the second is built a
    // frame later. The two cover repainting an existing marker and choosing the right look at
    // spawn.
    GameSettings::Instance().Set(GameSettings::ColourBlindPalette, 1.0f);
    frames(1);
    eng::GameObject* later = build_enemy_robot();
    later->transform().set_position({-5.0f, 0.0f, 5.0f});
    frames(2);
    for (eng::GameObject* enemy : {first, later}) {
        const Drawn safe = drawn(*enemy);
        EXPECT_EQ(safe.color, palette.Safe) << enemy->name();
        expect_icon(safe, diamond, "on");
    }

    // Both enemies are checked again, so the one that was spawned under the safe palette must also
    // be able to return to the plain look.
    GameSettings::Instance().Set(GameSettings::ColourBlindPalette, 0.0f);
    frames(1);
    for (eng::GameObject* enemy : {first, later}) {
        plain = drawn(*enemy);
        EXPECT_EQ(plain.color, palette.Plain) << enemy->name();
        expect_icon(plain, disc, "off again");
    }
    // Memory is cleared before the folder is reset, so the next test does not inherit this test's
    // settings.
    eng::Prefs::global().unload();
    eng::set_data_folder({});
}

}  // namespace
