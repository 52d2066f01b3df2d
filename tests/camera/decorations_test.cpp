// The scene decorations (texture scroller, fish, child activation, rotator, route marker) and the
// frame-rate counter, on small objects built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/activate_children.hpp"
#include "game/camera/easy_framerate_counter.hpp"
#include "game/camera/fish.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/camera/scroll_texture.hpp"
#include "game/camera/waypoint.hpp"
#include "game/content/fish.hpp"
#include "game/content/water.hpp"
#include "tests/support/frame_step.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

using test::frame_dt;

// Steps the world n times by `step` seconds. At the default step 60 frames make one second, which
// the angles and times expected below rely on.
void frames(eng::World& world, int n, double step = frame_dt) {
    for (int i = 0; i < n; ++i)
        world.frame(step);
}

// --- Texture scroller ------------------------------------------------------------------------

TEST(ScrollTexture, OffsetSlidesLeftAndStaysWithinOneTextureWidth) {
    // The offset is the part left of a whole width after sliding back: 0.5 s at 0.5 moves 0.25,
    // which gives 0.75, and a negative speed gives 0.25.
    struct Case {
        double seconds;
        float speed, offset;
    };
    // The odd cases guard the range. At ten million seconds the product is 5000000.25, whose
    // quarter a float cannot hold, so the sum needs double precision. For 1e-20, one minus the
    // product rounds to exactly 1 and has to become 0. A speed that is not a number gives 0.
    for (const Case& c : {Case{0.0, 0.5f, 0.0f}, Case{0.5, 0.5f, 0.75f}, Case{2.0, 0.5f, 0.0f},
                          Case{0.5, -0.5f, 0.25f}, Case{1.0e7 + 0.5, 0.5f, 0.75f},
                          Case{1.0e-20, 1.0f, 0.0f}, Case{3.0, NAN, 0.0f}}) {
        const float o = ScrollTexture::offset_at(c.seconds, c.speed);
        EXPECT_NEAR(o, c.offset, 1e-6f) << c.seconds << " s at " << c.speed;
        EXPECT_TRUE(o >= 0.0f && o < 1.0f) << o;
    }
}

// The scroller must move a material that belongs to its renderer alone; sliding the shared one
// would move every object that uses it.
TEST(ScrollTexture, MovesItsOwnMaterialInstanceOnlyAndReportsAMissingRenderer) {
    eng::World world;
    auto shared = std::make_shared<eng::Material>("Water");
    GameObject* river = GameObject::create("River");
    river->add_component<eng::MeshRenderer>()->set_shared_material(shared);
    auto* scroll = river->add_component<ScrollTexture>();
    test::LogWatch log;
    // Made after the log watch, so its report is caught. The 30 frames that follow must not repeat
    // it, hence the count of one below.
    GameObject::create("Bare")->add_component<ScrollTexture>();
    frames(world, 30);

    auto* r = river->get_component<eng::MeshRenderer>();
    EXPECT_EQ(scroll->rend.get(), r);
    ASSERT_TRUE(r->has_own_material(0));
    // The expected value comes from the world's own clock and the default speed of 0.5, not from a
    // count of frames.
    EXPECT_NEAR(r->material()->main_texture_offset().x,
                ScrollTexture::offset_at(eng::Time::time_precise(), 0.5f), 1e-6f);
    EXPECT_EQ(r->material()->main_texture_offset().y, 0.0f);
    EXPECT_EQ(shared->main_texture_offset(), eng::Vector2(0.0f));
    EXPECT_EQ(log.count(eng::log::Level::error), 1u);
    EXPECT_TRUE(log.has(eng::log::Level::error, {"ScrollTexture", "rend", "in the inspector !"}));
}

TEST(WaterPrefab, RipplesTileWithoutASeamAndSlideAtTheFlowSpeed) {
    eng::World world;
    // The last number is the length of one ripple tile: 30 x 6 over 3 gives the texture scale 10 x
    // 2, and a flow of 1.2 over 3 gives the scroll speed 0.4 checked below.
    GameObject* water = build_water("River", nullptr, {{30.0f, 6.0f}, 1.2f, 3.0f});
    auto* r = water->get_component<eng::MeshRenderer>();
    const eng::MaterialPtr shared = r->shared_material();
    EXPECT_TRUE(shared->transparent());
    EXPECT_EQ(shared->main_texture_scale(), eng::Vector2(10.0f, 2.0f));
    const eng::Texture& ripples = *shared->main_texture();
    // Used for rows and columns alike, so the loops below take the texture to be square.
    const int last = ripples.width() - 1;
    // The difference between two pixels is that of the colour channel that differs most; alpha is
    // left out.
    auto step = [](const eng::Color& a, const eng::Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // Across the repeat's edge no bigger a step than between neighbours inside.
    float inside = 0.0f, seam = 0.0f;
    // Each i serves as a row and as a column. The inner loop collects the steps between neighbours
    // along both, and the seam compares the last pixel with the first, which meet where the
    // texture repeats.
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j < last; ++j)
            inside = std::max({inside, step(ripples.get_pixel(j, i), ripples.get_pixel(j + 1, i)),
                               step(ripples.get_pixel(i, j), ripples.get_pixel(i, j + 1))});
        seam = std::max({seam, step(ripples.get_pixel(last, i), ripples.get_pixel(0, i)),
                         step(ripples.get_pixel(i, last), ripples.get_pixel(i, 0))});
    }
    // Without this a flat picture would pass the seam check, with 0 on both sides.
    EXPECT_GT(inside, 0.05f) << "there are ripples";
    EXPECT_LE(seam, inside);
    frames(world, 90);
    EXPECT_FLOAT_EQ(water->get_component<ScrollTexture>()->scrollSpeed, 0.4f);
    EXPECT_NEAR(r->material()->main_texture_offset().x,
                ScrollTexture::offset_at(eng::Time::time_precise(), 0.4f), 1e-6f);
}

// --- Fish ------------------------------------------------------------------------------------

struct Pond {
    // Builds two animators on one controller, the body's object being a child of the path's. The
    // fish gets both references while the batch is open, so they are set by the time it closes.
    // The state has no clip, as the tests read just the speeds and the Reversed flag.
    Pond() {
        eng::Construction batch;
        auto controller = std::make_shared<eng::AnimatorController>("FishPath");
        controller->add_parameter("Reversed", eng::AnimatorParameterType::Bool);
        controller->add_state("Swim");
        path = GameObject::create("Path")->add_component<eng::Animator>();
        path->set_controller(controller);
        GameObject* body_obj = GameObject::create("Body", &path->game_object());
        body = body_obj->add_component<eng::Animator>();
        body->set_controller(controller);
        fish = body_obj->add_component<Fish>();
        fish->pathAnimator = path;
        fish->fishAnimator = body;
    }
    // Members are constructed before the constructor's body runs, so the objects made there
    // already have a world to live in.
    eng::World world;
    eng::Animator* path = nullptr;
    eng::Animator* body = nullptr;
    Fish* fish = nullptr;
};

TEST(Fish, SpeedsFollowTheNoiseWithinTheirBandsAndAReversedFishStaysReversed) {
    for (bool reverse : {false, true}) {
        Pond p;
        // Set after the pond is complete, so the fish has to read the flag while frames run.
        p.fish->reverse = reverse;
        EXPECT_TRUE(p.fish->_rand1 >= 0.5f && p.fish->_rand1 <= 1.5f);
        EXPECT_TRUE(p.fish->_rand2 >= 0.5f && p.fish->_rand2 <= 1.5f);
        // Both start outside the band of 0.25 to 0.5, so the first frame replaces them both.
        float lowest = 1.0f, highest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            // Cleared before the frame is stepped and checked after it, so a reversed fish must
            // set the flag again within that same frame. For the other fish this changes nothing.
            if (i == 300)
                p.path->set_bool("Reversed", false);  // something else clears it
            frames(p.world, 1);
            const float s = p.path->speed();
            ASSERT_TRUE(s >= 0.25f && s <= 0.5f) << s;
            EXPECT_NEAR(p.body->speed(), s * 6.0f, 1e-5f);
            EXPECT_EQ(p.path->get_bool("Reversed"), reverse) << i;
            lowest = std::min(lowest, s), highest = std::max(highest, s);
        }
        EXPECT_GT(highest - lowest, 0.01f) << "the speed varies over ten seconds";
    }
}

TEST(Fish, TwoFishSwimDifferently) {
    // Fixes the global random sequence once for both ponds, which makes the run repeatable.
    // Seeding again between them could give both fish the same numbers.
    eng::Random::global().seed(7);
    Pond a, b;
    frames(a.world, 90);
    frames(b.world, 90);
    EXPECT_NE(a.path->speed(), b.path->speed());
}

TEST(FishPrefab, SwimsRoundItsLoopHeadFirstAndAReversedFishGoesTheOtherWay) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        eng::World world;
        // A loop of radius 4 that takes 16 s at full speed. The root is then moved away from the
        // origin, so the circle has to be measured in the body's local position.
        GameObject* fish = build_fish("Fish", nullptr, {4.0f, 16.0f, reverse});
        fish->transform().set_position({10.0f, -1.0f, 5.0f});
        eng::Transform* body = fish->transform().find("Body");
        eng::Transform* tail = fish->transform().find("Body/Tail");
        ASSERT_TRUE(body && tail);
        // The bearing is 0 along +z and grows towards +x, where it reaches 90 degrees.
        auto bearing = [&] {
            const Vector3 p = body->local_position();
            return glm::degrees(std::atan2(p.x, p.z));
        };
        // One frame puts the animated pose on the body before the start is noted.
        frames(world, 1);
        const Vector3 start = body->position();
        const float start_bearing = bearing();
        float tail_low = 0.0f, tail_high = 0.0f;
        for (int i = 0; i < 120; ++i) {
            frames(world, 1);
            const float r =
                glm::length(eng::Vector2(body->local_position().x, body->local_position().z));
            ASSERT_NEAR(r, 4.0f, 0.05f) << i;
            // Euler angles come back as 0 to 360, so a swing to -10 degrees reads 350. Folding it
            // to -180..180 keeps a small beat around zero from looking like almost a full turn.
            float yaw = tail->local_euler_angles().y;
            yaw = yaw > 180.0f ? yaw - 360.0f : yaw;
            tail_low = std::min(tail_low, yaw), tail_high = std::max(tail_high, yaw);
        }
        // Two seconds at a quarter to half speed: 11 to 23 degrees round a 16 s loop.
        const float turned = bearing() - start_bearing;
        // The limits leave about two degrees of room on either side of that range.
        EXPECT_GT(std::abs(turned), 9.0f);
        EXPECT_LT(std::abs(turned), 25.0f);
        EXPECT_EQ(turned > 0.0f, !reverse) << turned;
        const Vector3 moved = body->position() - start;
        // The move is a chord of the circle, at most about half of 23 degrees away from the final
        // heading. The cosine of 11.5 degrees is 0.98, well above 0.9, while swimming tail first
        // would give a negative value.
        EXPECT_GT(glm::dot(glm::normalize(moved), body->forward()), 0.9f) << "head first";
        EXPECT_GT(tail_high - tail_low, 30.0f) << "the tail beats";
    }
}

// --- Child activation, rotator, route marker ---------------------------------------------------

TEST(Activate_children, SwitchesOnEveryDirectChildOnce) {
    eng::World world;
    GameObject* root = nullptr;
    std::vector<GameObject*> children;
    GameObject* grandchild = nullptr;
    {
        // The children are already switched off and the grandchild is in place when the batch
        // closes and the component starts.
        eng::Construction batch;
        root = GameObject::create("Props");
        for (const char* name : {"A", "B", "C"}) {
            children.push_back(GameObject::create(name, root));
            children.back()->set_active(false);
        }
        grandchild = GameObject::create("Deep", children[0]);
        grandchild->set_active(false);
        root->add_component<Activate_children>();
    }
    // Counts direct children: the grandchild under A is neither counted nor switched on.
    EXPECT_EQ(root->get_component<Activate_children>()->child_count, 3);
    for (GameObject* c : children)
        EXPECT_TRUE(c->active_self()) << c->name();
    EXPECT_FALSE(grandchild->active_self());
}

TEST(ObjectRotator, TurnsAboutOneAxisWrappingAtAFullTurnAndKeepsTheOthers) {
    // At 90 degrees per second a frame turns 1.5 degrees, so 239 and 241 frames lie on either side
    // of a full turn: 358.5, then 361.5 wrapped to 1.5. Turning backwards keeps the sign, with
    // -361.5 becoming -1.5. An axis value outside the enum turns about x.
    struct Case {
        Axis axis;
        float speed;
        int frames;
        float angle;  // rotateDegree after the frames
    };
    for (const Case& c : {Case{Axis::Y, 90.0f, 120, 180.0f}, Case{Axis::Y, 90.0f, 239, 358.5f},
                          Case{Axis::Y, 90.0f, 241, 1.5f}, Case{Axis::Y, -90.0f, 120, -180.0f},
                          Case{Axis::Y, -90.0f, 241, -1.5f}, Case{Axis::Z, 45.0f, 60, 45.0f},
                          Case{static_cast<Axis>(7), 30.0f, 60, 30.0f}}) {
        eng::World world;
        GameObject* obj = GameObject::create("Pickup");
        obj->transform().set_local_euler_angles({10.0f, 40.0f, 20.0f});
        auto* r = obj->add_component<ObjectRotator>();
        r->RotateAxis = c.axis;
        r->RotarSpeed = c.speed;
        frames(world, c.frames);
        EXPECT_NEAR(r->rotateDegree, c.angle, 1e-3f) << c.frames;
        const Vector3 start{10.0f, 40.0f, 20.0f};
        EXPECT_NEAR(glm::distance(r->OriginalRotate, start), 0.0f, 1e-3f);
        // The angle replaces the start value on its axis and is not added to it: y goes from 40 to
        // 180, not 220. The transform reports angles from 0 to 360, so -1.5 is expected as 358.5.
        Vector3 expected = start;
        const float wrapped = c.angle < 0.0f ? c.angle + 360.0f : c.angle;
        (c.axis == Axis::Y ? expected.y : c.axis == Axis::Z ? expected.z : expected.x) = wrapped;
        const Vector3 e = obj->transform().local_euler_angles();
        EXPECT_NEAR(glm::distance(e, expected), 0.0f, 1e-2f)
            << c.frames << ": " << e.x << " " << e.y << " " << e.z;
    }
}

TEST(ObjectRotator, StandsStillWhileTheGameIsPaused) {
    eng::World world;
    auto* r = GameObject::create("Pickup")->add_component<ObjectRotator>();
    r->RotateAxis = Axis::Y;
    r->RotarSpeed = 90.0f;
    frames(world, 30);
    eng::Time::set_time_scale(0.0f);
    frames(world, 30);
    // The first 30 frames turn 45 degrees; the 30 with game time frozen must add nothing.
    EXPECT_NEAR(r->rotateDegree, 45.0f, 1e-3f);
}

TEST(Waypoint, HidesItsRendererInPlay) {
    eng::World world;
    GameObject* marker = GameObject::create("Waypoint 1");
    auto* r = marker->add_component<eng::MeshRenderer>();
    marker->add_component<Waypoint>();
    // A marker without a renderer has to get through its start and a frame as well.
    GameObject::create("Bare")->add_component<Waypoint>();
    frames(world, 1);
    EXPECT_FALSE(r->enabled());
    // Switching the renderer off also takes it out of the list the render system goes through.
    EXPECT_TRUE(std::find(eng::RenderSystem::current().renderers().begin(),
                          eng::RenderSystem::current().renderers().end(),
                          r) == eng::RenderSystem::current().renderers().end());
}

// --- Frame-rate counter ----------------------------------------------------------------------

TEST(EasyFramerateCounter, ColourBandsOfTheFrameRate) {
    const std::string_view red = "<color=#e80101>", yellow = "<color=#e8da01>",
                           green = "<color=#37e801>";
    struct Case {
        int fps;
        std::string_view tag;
    };
    // The pairs 45 and 44, 25 and 24 pin the edges: green from 45 up, yellow from 25 to 44, red
    // below.
    for (const Case& c : {Case{60, green}, Case{45, green}, Case{44, yellow}, Case{30, yellow},
                          Case{25, yellow}, Case{24, red}, Case{20, red}})
        EXPECT_EQ(EasyFramerateCounter::colour_tag(c.fps), c.tag) << c.fps;
}

// A canvas with a text and the counter that writes to it, in a world of its own. The graphics
// device is a global setting, so it is given before the counter starts and put back by the
// destructor.
struct CounterScreen {
    CounterScreen() {
        eng::Application::set_graphics_device("Test GPU", 512);
        eng::Construction batch;
        GameObject* canvas = eng::create_ui_object("FramerateCounter");
        canvas->add_component<eng::Canvas>();
        text = eng::create_ui_object("Text", canvas)->add_component<eng::Text>();
        counter = canvas->add_component<EasyFramerateCounter>();
        counter->keyCode = "F3";
        counter->FramerateCounterText = text;
    }
    ~CounterScreen() { eng::Application::set_graphics_device("", -1); }
    // Takes two frames, one with the key down and one with it up again, because the counter
    // toggles on the release.
    void tap(std::string_view key) {
        eng::Input::current().set_key(key, true);
        world.frame(frame_dt);
        eng::Input::current().set_key(key, false);
        world.frame(frame_dt);
    }
    // Drops the device and quality lines in front of the rate. A text without "FPS: " makes substr
    // throw, which fails the test.
    std::string fps_part() const { return text->text.substr(text->text.find("FPS: ")); }

    eng::World world;
    eng::Text* text = nullptr;
    EasyFramerateCounter* counter = nullptr;
};

// The expected device block. Processor and memory are read from the machine the test runs on,
// while the graphics line repeats what CounterScreen sets.
std::string device_lines() {
    const eng::SystemInfo& info = eng::Application::system_info();
    return "CPU: " + info.processor_type + " " + std::to_string(info.processor_count) +
           " cores \nRAM: " + std::to_string(info.system_memory_mb) +
           " MB\nGPU: Test GPU VRAM :512";
}

TEST(EasyFramerateCounter, ShowsTheSmoothedRateInItsColour) {
    struct Case {
        double fps;
        int shown;
        std::string_view tag;
    };
    for (const Case& c :
         {Case{60.0, 59, "#37e801"}, Case{30.0, 29, "#e8da01"}, Case{20.0, 19, "#e80101"}}) {
        CounterScreen s;
        frames(s.world, 1, 1.0 / c.fps);
        // After one frame the smoothed time is still a small part of the real one, so the rate
        // reads far too high: at 60 frames per second the peak must be at least 540.
        EXPECT_GE(s.counter->maxFps, static_cast<int>(9.0 * c.fps))
            << "the smoothing starts from 0";
        // Long enough for the smoothed time to settle; with the first frame this gives the count
        // of 201 below.
        frames(s.world, 200, 1.0 / c.fps);
        const std::string part = s.fps_part();
        // The smoothed time approaches the frame time from below: the whole rate or just below.
        const bool whole = part == fmt::format("FPS: <color={}>{}</color>", c.tag, c.shown + 1);
        const bool below = part == fmt::format("FPS: <color={}>{}</color>", c.tag, c.shown);
        EXPECT_TRUE(whole || below) << part;
        EXPECT_EQ(s.counter->count, 201);
        EXPECT_LE(s.counter->minFps, c.shown + 1);
        EXPECT_GT(s.counter->averageFps, c.shown);
    }
}

TEST(EasyFramerateCounter, DeviceAndQualityLinesAndHowTheyJoinTheRate) {
    struct Case {
        bool pc, quality;
        // With the device lines alone the rate follows directly, with no line break between them.
        // The quality block brings its own blank lines before and after.
        std::string prefix;  // everything before "FPS: "
    };
    // The level this run draws at.
    eng::QualitySettings::override_level(eng::QualityLevel::high);
    const std::string quality = "Quality Settings: High\nDisplay: 1920 x 1080 @ 60Hz";
    for (const Case& c : {Case{true, true, device_lines() + "\n\n" + quality + "\n\n"},
                          Case{true, false, device_lines()},
                          Case{false, true, "\n\n" + quality + "\n\n"}, Case{false, false, ""}}) {
        CounterScreen s;
        s.counter->PcSpecs = c.pc;
        s.counter->QualitySpecs = c.quality;
        frames(s.world, 2);
        EXPECT_EQ(s.counter->qualityLevels, (std::vector<std::string>{"Low", "Medium", "High"}));
        const std::string& t = s.text->text;
        // Must stop the test on failure: a text shorter than the prefix would make the next substr
        // throw.
        ASSERT_EQ(t.substr(0, c.prefix.size()), c.prefix) << c.pc << c.quality;
        EXPECT_EQ(t.substr(c.prefix.size(), 5), "FPS: ");
    }
    // The override is global and would otherwise carry over into later tests.
    eng::QualitySettings::override_level(std::nullopt);
}

TEST(EasyFramerateCounter, ItsKeyClearsTheTextAtOnceAndRebuildsTheLinesWhenShownAgain) {
    CounterScreen s;
    frames(s.world, 3);
    ASSERT_NE(s.text->text.find("1920 x 1080 @ 60Hz"), std::string::npos);

    eng::Input::current().set_key("F3", true);
    s.world.frame(frame_dt);
    EXPECT_TRUE(s.counter->visible) << "it toggles when the key comes up";
    eng::Input::current().set_key("F3", false);
    s.world.frame(frame_dt);
    EXPECT_FALSE(s.counter->visible);
    EXPECT_EQ(s.text->text, "");
    const int counted = s.counter->count;
    frames(s.world, 10);
    EXPECT_EQ(s.text->text, "");
    EXPECT_EQ(s.counter->count, counted) << "no figures while hidden";

    // The display changes while the text is hidden, so showing it again has to rebuild the lines,
    // not bring back the old ones with 1920.
    eng::Screen::set_size(1280, 720);
    eng::Screen::set_refresh_rate(75);
    s.tap("F3");
    EXPECT_TRUE(s.counter->visible);
    EXPECT_NE(s.text->text.find("Display: 1280 x 720 @ 75Hz"), std::string::npos) << s.text->text;
    EXPECT_EQ(s.text->text.find("1920"), std::string::npos);

    // Other keys do nothing; a counter with no key never toggles.
    s.tap("F4");
    EXPECT_TRUE(s.counter->visible);
    s.counter->keyCode.clear();
    s.tap("F3");
    EXPECT_TRUE(s.counter->visible);
}

TEST(EasyFramerateCounter, SwitchingTheComponentOnAgainRereadsTheDisplay) {
    CounterScreen s;
    frames(s.world, 2);
    s.counter->set_enabled(false);
    // Changed while the component is off, so the new size can only appear if switching it on reads
    // the display again.
    eng::Screen::set_size(800, 600);
    s.counter->set_enabled(true);
    frames(s.world, 1);
    EXPECT_NE(s.text->text.find("Display: 800 x 600 @ 60Hz"), std::string::npos) << s.text->text;
}

TEST(EasyFramerateCounter, APausedGameReadsItsRealRateAndAZeroFrameIsSkipped) {
    CounterScreen s;
    frames(s.world, 200, 1.0 / 30.0);
    eng::Time::set_time_scale(0.0f);
    // Game time stands still here while the frames keep their real length, and the rate must go on
    // being measured from the latter.
    frames(s.world, 200, 1.0 / 30.0);
    const std::string paused = s.fps_part();
    EXPECT_TRUE(paused == "FPS: <color=#e8da01>30</color>" ||
                paused == "FPS: <color=#e8da01>29</color>")
        << paused;
    const float smoothed = s.counter->deltaTime;
    const int counted = s.counter->count;
    // A frame of no length has no rate, and smoothing it in would pull the time towards 0 and push
    // the figure up. The smoothed time, the count and the text all have to stay as they were.
    frames(s.world, 5, 0.0);
    EXPECT_EQ(s.counter->deltaTime, smoothed);
    EXPECT_EQ(s.counter->count, counted);
    EXPECT_EQ(s.fps_part(), paused);
}

TEST(EasyFramerateCounter, WindowFiguresGoBelowTheRateOnceMeasured) {
    CounterScreen s;
    frames(s.world, 2);
    EXPECT_EQ(s.text->text.find("Draw calls"), std::string::npos) << "nothing measured headless";
    // Stands in for a measured frame, the first value marking it as such. The lines below the rate
    // show 42 draw calls and 1.34 ms rounded to 1.3; the 9000 does not appear there.
    eng::RenderSystem::current().last_frame = {true, 42, 9000, 1.34, 16.7};
    frames(s.world, 1);
    const std::string& t = s.text->text;
    EXPECT_EQ(t.substr(t.find("</color>")), "</color>\nDraw calls: 42\nWork: 1.3 ms of 16.7 ms");
}

TEST(EasyFramerateCounter, AMissingTextIsReportedOnceAndTheCounterGoesOn) {
    eng::World world;
    test::LogWatch log;
    auto* counter = GameObject::create("Counter")->add_component<EasyFramerateCounter>();
    frames(world, 5);
    // The counter keeps measuring all five frames without a text to write to, and the missing
    // reference is logged once, not once a frame.
    EXPECT_EQ(counter->count, 5);
    EXPECT_EQ(log.count(eng::log::Level::error), 1u);
    EXPECT_TRUE(log.has(eng::log::Level::error,
                        {"EasyFramerateCounter", "FramerateCounterText", "in the inspector !"}));
}

}  // namespace
