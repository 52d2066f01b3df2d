// The corner map: where it sits on the screen and what it looks at, where markers show, and the
// markers' life: added, hidden (fading or at once), shown, removed, following the player's
// current form.
#include <gtest/gtest.h>

#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// A main camera, a player at (10, 0, 20) and a map showing 100 m around that player, all set up
// before the first frame runs. The map is anchored to the upper right corner; its offset and size
// are fractions of the screen height.
struct MapWorld {
    MapWorld() {
        GameObject* cam = GameObject::create("Main Camera");
        cam->set_tag("MainCamera");
        main = cam->add_component<eng::Camera>();
        player = GameObject::create("Player");
        player->transform().set_position({10.0f, 0.0f, 20.0f});
        map = GameObject::create("MiniMap")->add_component<eng::Minimap>();
        map->target = &player->transform();
        map->view_size = 100.0f;
        map->screen_anchor = {1.0f, 1.0f};
        map->offset = {0.1f, 0.05f};
        map->size = 0.25f;
    }
    eng::MinimapMarker* marker(const char* name, const Vector3& at) {
        GameObject* obj = GameObject::create(name);
        obj->transform().set_position(at);
        return obj->add_component<eng::MinimapMarker>();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0 / 60.0);
    }
    eng::World world;
    eng::Camera* main = nullptr;
    GameObject* player = nullptr;
    eng::Minimap* map = nullptr;
};

TEST(Minimap, ASquareInTheCornerLookingStraightDownOnTheTarget) {
    MapWorld w;
    w.frames();
    // 1920 x 1080 headless: a 270 px square, 108 px in from the right, 54 px down from the top.
    const eng::Rect r = w.map->screen_rect();
    // offset and size count in screen heights: 0.25 x 1080 = 270 for both sides, which keeps the
    // map square on a wide screen; 0.1 x 1080 = 108 and 0.05 x 1080 = 54.
    EXPECT_NEAR(r.width * 1920.0f, 270.0f, 0.01f);
    EXPECT_NEAR(r.height * 1080.0f, 270.0f, 0.01f);
    EXPECT_NEAR((r.x + r.width) * 1920.0f, 1920.0f - 108.0f, 0.01f);
    EXPECT_NEAR((r.y + r.height) * 1080.0f, 1080.0f - 54.0f, 0.01f);
    eng::Camera* cam = w.map->map_camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    // orthographic_size is half the height seen, so a view of 100 m gives 50.
    EXPECT_FLOAT_EQ(cam->orthographic_size, 50.0f);
    EXPECT_GT(cam->depth, w.main->depth);
    const Vector3 eye = cam->transform().position();
    EXPECT_NEAR(eye.x, 10.0f, 1e-4f);
    EXPECT_NEAR(eye.z, 20.0f, 1e-4f);
    EXPECT_NEAR(cam->transform().forward().y, -1.0f, 1e-4f);
    // Looking straight down leaves the turn about the view axis open; up along +Z is what puts
    // north at the top.
    EXPECT_NEAR(cam->transform().up().z, 1.0f, 1e-4f) << "north up";
    // The camera follows the target as it moves.
    w.player->transform().set_position({-5.0f, 0.0f, 3.0f});
    w.frames();
    EXPECT_NEAR(cam->transform().position().x, -5.0f, 1e-4f);
    // Markers are the map's: the main camera no longer sees their layer.
    EXPECT_EQ(w.main->culling_mask & (1u << w.map->marker_layer), 0u);
    EXPECT_NE(cam->culling_mask & (1u << w.map->marker_layer), 0u);
}

TEST(Minimap, WorldPointsLandOnTheMapAroundTheTargetNorthUpOrTurningWithIt) {
    MapWorld w;
    // u and v run from 0 to 1 with the target at 0.5, 0.5, and each metre is 1/100 of the map: 25
    // m gives 0.25. The second point also lies 5 m up, which must not move it.
    const struct {
        Vector3 at;
        float u, v;
    } cases[] = {
        {{10.0f, 0.0f, 20.0f}, 0.5f, 0.5f},
        {{35.0f, 5.0f, 20.0f}, 0.75f, 0.5f},  // 25 m east: a quarter of the map to the right
        {{10.0f, 0.0f, -30.0f}, 0.5f, 0.0f},  // 50 m south: the lower edge
    };
    for (const auto& c : cases) {
        const eng::Vector2 p = w.map->map_point(c.at);
        EXPECT_NEAR(p.x, c.u, 1e-5f);
        EXPECT_NEAR(p.y, c.v, 1e-5f);
    }
    // Turning with a target that faces east, east is up the map.
    w.map->rotate_with_target = true;
    w.player->transform().set_rotation(eng::euler(0.0f, 90.0f, 0.0f));
    // The same 25 m to the east that gave u = 0.75 now gives v = 0.75, since the map turns with
    // the player.
    const eng::Vector2 east = w.map->map_point({35.0f, 0.0f, 20.0f});
    EXPECT_NEAR(east.x, 0.5f, 1e-4f);
    EXPECT_NEAR(east.y, 0.75f, 1e-4f);
}

TEST(MinimapMarker, AddedItLiesAboveItsObjectOnTheMarkersLayerInItsColour) {
    MapWorld w;
    eng::MinimapMarker* coin = w.marker("Coin", {30.0f, 1.0f, 25.0f});
    coin->color = {1.0f, 0.8f, 0.1f, 1.0f};
    // A fraction of the view, so 0.1 of 100 m is an icon 10 m wide, as checked below.
    coin->icon_size = 0.1f;
    w.frames();
    ASSERT_TRUE(coin->drawn());
    GameObject* icon = coin->icon_object();
    EXPECT_EQ(icon->layer(), w.map->marker_layer);
    const Vector3 at = icon->transform().position();
    EXPECT_NEAR(at.x, 30.0f, 1e-4f);
    EXPECT_NEAR(at.z, 25.0f, 1e-4f);
    // The icon takes only x and z from its object; its height is the map's own, which keeps it
    // between the scene and the map's camera.
    EXPECT_GT(at.y, 100.0f) << "far above the scene, below the map's camera";
    EXPECT_LT(at.y, w.map->map_camera()->transform().position().y);
    EXPECT_NEAR(icon->transform().local_scale().x, 10.0f, 1e-4f) << "a tenth of the map";
    EXPECT_NEAR(icon->transform().up().y, 0.0f, 1e-4f);
    EXPECT_NEAR(icon->transform().forward().y, -1.0f, 1e-4f) << "facing the map's camera";
}

TEST(MinimapMarker, HideFadesOrGoesAtOnceShowBringsItBackDestroyRemovesIt) {
    MapWorld w;
    eng::MinimapMarker* a = w.marker("A", {0.0f, 0.0f, 0.0f});
    eng::MinimapMarker* b = w.marker("B", {5.0f, 0.0f, 0.0f});
    // Half a second is 30 frames; the waits below are counted against it.
    a->fade_seconds = b->fade_seconds = 0.5f;
    w.frames();
    a->hide();
    b->HideNow();
    w.frames();
    EXPECT_TRUE(a->drawn()) << "fading";
    EXPECT_FALSE(b->drawn());
    w.frames(30);
    EXPECT_FALSE(a->drawn()) << "faded out after half a second";
    EXPECT_FALSE(a->shown());
    // Show after a finished fade must also restore the alpha the fade took away, which the
    // material's colour shows.
    a->Show();
    w.frames();
    EXPECT_TRUE(a->drawn());
    EXPECT_FLOAT_EQ(a->icon_object()->get_component<eng::Renderer>()->shared_material()->color().a,
                    1.0f)
        << "back at full strength";

    GameObject* b_obj = &b->game_object();
    // A Ref is kept because the icon is to be destroyed; it then reads as empty instead of
    // dangling.
    const eng::Ref<GameObject> b_icon = b->icon_object();
    b->DestroyItemNow();
    w.frames();
    EXPECT_EQ(b_obj->get_component<eng::MinimapMarker>(), nullptr);
    EXPECT_FALSE(b_icon) << "the icon goes with it";
    EXPECT_NE(GameObject::find("B"), nullptr) << "the object itself stays";

    const eng::Ref<GameObject> a_icon = a->icon_object();
    a->destroy_item();
    // Ten frames are a third of the fade, and with the next 30 it is 40 frames, or 0.67 s, well
    // past its end.
    w.frames(10);
    EXPECT_TRUE(a_icon) << "still fading";
    w.frames(30);
    EXPECT_FALSE(a_icon);
}

TEST(MinimapMarker, AnInactiveObjectsMarkerIsNotDrawnAndTheIconGoesWithTheObject) {
    MapWorld w;
    eng::MinimapMarker* m = w.marker("Enemy", {3.0f, 0.0f, 3.0f});
    w.frames();
    const eng::Ref<GameObject> icon = m->icon_object();
    m->game_object().set_active(false);
    w.frames();
    // The icon is hidden rather than destroyed: the Ref still leads to it, only inactive.
    EXPECT_FALSE(icon->active_self());
    m->game_object().set_active(true);
    w.frames();
    EXPECT_TRUE(m->drawn());
    eng::destroy(&m->game_object());
    w.frames();
    EXPECT_FALSE(icon);
}

TEST(MinimapMarker, ThePlayersMarkerFollowsWhicheverFormTheMapFollowsAndTurnsWithIt) {
    MapWorld w;
    // The marker sits on an object that is none of the player's forms; with follow_map_target it
    // takes position and heading from the map's target instead.
    GameObject* forms = GameObject::create("Forms");
    auto* arrow = forms->add_component<eng::MinimapMarker>();
    arrow->icon = eng::Minimap::arrow_icon();
    arrow->follow_map_target = true;
    arrow->turns_with_object = true;
    w.frames();
    EXPECT_NEAR(arrow->icon_object()->transform().position().x, 10.0f, 1e-4f);
    GameObject* car = GameObject::create("Car");
    car->transform().set_position_and_rotation({-40.0f, 0.0f, 7.0f}, eng::euler(0.0f, 90.0f, 0.0f));
    // Changing the map's target is enough: the marker itself is not told, and the next frame puts
    // it at the car with its yaw of 90.
    w.map->SetTarget(car);
    w.frames();
    const eng::Transform& t = arrow->icon_object()->transform();
    EXPECT_NEAR(t.position().x, -40.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, 7.0f, 1e-4f);
    EXPECT_NEAR(t.euler_angles().y, 90.0f, 1e-3f);
}

TEST(MinimapMarker, WithoutAMapNothingIsDrawn) {
    eng::World world;
    GameObject* obj = GameObject::create("Lonely");
    auto* m = obj->add_component<eng::MinimapMarker>();
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(m->drawn());
}

}  // namespace
