/*
 * Checks the robots' authored data and the textures painted from it. A JSON entry becomes a
 * RobotSkin through parse_robot_skin, and paint_skin_textures turns that into an atlas whose left
 * half is armour, with the glow colour near the right edge. The tests measure colours in that
 * atlas, both for the shipped robots and for a small entry built here, and confirm that mesh parts
 * keep their texture coordinates in the zone they were assigned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_builder.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/skin_textures.hpp"

using nlohmann::json;

namespace {

// A valid entry with each checked value inside its range; the tests spoil or vary one field of a
// fresh copy.
json robot() {
    return json::parse(R"({"name": "Test", "info": "A robot for tests.",
        "colors": {"primary": "#2A5CD0", "secondary": "#D8E2F0", "accent": "#4CF2FF",
                   "frame": "#3A3D44"},
        "pattern": {"kind": "stripes", "scale": 2}, "car": "#2A5CD0",
        "Speed": 60, "Handling": 65, "Acceleration": 55, "Price_Coins": 500})");
}

// Straight-line distance in RGB, with alpha ignored. For channels from 0 to 1 it runs from 0 for
// equal colours to about 1.73 between black and white.
float distance(const eng::Color& a, const eng::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Mean colour of the armour column of a skin atlas.
eng::Color armour_mean(const eng::Texture& t) {
    eng::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    // Armour fills the left half of the atlas, so only those columns enter the mean. If the atlas
    // layout changes, this has to follow.
    const int w = t.width() / 2;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < w; ++x) {
            const eng::Color c = t.get_pixel(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
        }
    const float n = static_cast<float>(w * t.height());
    return {sum.r / n, sum.g / n, sum.b / n, 1.0f};
}

TEST(RobotSkins, TwelveAuthoredRobotsLoadWithTheirFigures) {
    // An assertion that stops the test, since the next line reads the first robot.
    ASSERT_EQ(robot_skins().size(), static_cast<std::size_t>(robot_count));
    EXPECT_EQ(robot_skins()[0].Price_Coins, 0) << "the first robot is free";
    for (const RobotSkin& s : robot_skins()) {
        EXPECT_FALSE(s.name.empty());
        // Only the sum has to be positive, so a single figure may be 0.
        EXPECT_GT(s.Speed + s.Handling + s.Acceleration, 0) << s.name;
    }
}

TEST(RobotSkins, RobotsSharingAModelAreToldApartAtAGlance) {
    // Robots whose indices differ by a multiple of robot_models share a model. Starting b above a
    // visits each such pair once and never compares a robot with itself.
    for (int a = 0; a < robot_count; ++a)
        for (int b = a + robot_models; b < robot_count; b += robot_models) {
            const RobotSkin& x = robot_skins()[static_cast<std::size_t>(a)];
            const RobotSkin& y = robot_skins()[static_cast<std::size_t>(b)];
            // A different armour colour, or the same colour in another pattern.
            const float apart = distance(armour_mean(*skin_textures(a).robot),
                                         armour_mean(*skin_textures(b).robot));
            // A mean armour distance above 0.25 is enough alone; between 0.1 and 0.25 the patterns
            // must differ too. A distance of 0.15 thus passes for stripes against panels and fails
            // for two striped robots.
            EXPECT_TRUE(apart > 0.25f || (apart > 0.1f && x.pattern != y.pattern))
                << x.name << " and " << y.name << " look alike (" << apart << ")";
            // Cars have no pattern to help in this check, so their colours must differ by
            // themselves.
            EXPECT_GT(distance(x.car, y.car), 0.1f) << x.name << " and " << y.name << " cars";
        }
}

// Values just outside the limits are used where a range applies: a pattern scale of 0 or 9, a
// Speed of 101, a Handling of -1. The message has to contain the path of the field, such as
// colors.accent, so that an author can find it.
TEST(RobotSkins, AMalformedRobotIsRefusedNamingTheField) {
    const std::pair<void (*)(json&), const char*> cases[] = {
        {[](json& j) { j.erase("car"); }, "missing field car"},
        {[](json& j) { j["colors"]["accent"] = "cyan"; }, "colors.accent"},
        {[](json& j) { j["pattern"]["kind"] = "polka"; }, "pattern.kind"},
        {[](json& j) { j["pattern"]["scale"] = 0; }, "pattern.scale"},
        {[](json& j) { j["pattern"]["scale"] = 9; }, "pattern.scale"},
        {[](json& j) { j["Speed"] = 101; }, "Speed"},
        {[](json& j) { j["Handling"] = -1; }, "Handling"},
        {[](json& j) { j["Price_Coins"] = 1.5; }, "Price_Coins"},
        {[](json& j) { j = json::array(); }, "robot: expected an object"},
    };
    for (const auto& [spoil, field] : cases) {
        // A fresh copy each time, so the damage from one case does not carry into the next.
        json j = robot();
        spoil(j);
        std::string error;
        EXPECT_FALSE(parse_robot_skin(j, error)) << field;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

// Guards against a pattern that paints nothing and one that nearly covers the armour, by measuring
// how much of it has the secondary colour.
TEST(SkinTextures, EveryPatternMarksPartOfTheArmourInTheSecondColour) {
    for (const char* kind : {"panels", "stripes", "camouflage", "hazard"}) {
        json j = robot();
        j["pattern"]["kind"] = kind;
        std::string error;
        const std::optional<RobotSkin> skin = parse_robot_skin(j, error);
        // Must stop the test on failure, because the skin is dereferenced right after.
        ASSERT_TRUE(skin) << error;
        const SkinTextures t = paint_skin_textures(*skin, "Test");
        ASSERT_EQ(t.robot->width(), skin_texture_width);
        int marked = 0, total = 0;
        // Leaves out 8 pixels at each border of the armour half, so its edges do not affect the
        // share. The inner loop's step counts every pixel visited, marked or not.
        for (int y = 8; y < t.robot->height() - 8; ++y)
            for (int x = 8; x < t.robot->width() / 2 - 8; ++x, ++total)
                marked += distance(t.robot->get_pixel(x, y), skin->secondary) < 0.05f ? 1 : 0;
        const float share = static_cast<float>(marked) / static_cast<float>(total);
        // The marked part must lie between a tenth and three quarters: 300 of 1000 pixels give 0.3
        // and pass, 50 give 0.05 and fail.
        EXPECT_GT(share, 0.1f) << kind;
        EXPECT_LT(share, 0.75f) << kind;
        // The second part swaps the colours; the glow column is the accent.
        EXPECT_LT(distance(t.robot->get_pixel(skin_texture_width * 7 / 8, 64), skin->accent), 0.05f)
            << kind;
        EXPECT_NE(t.robot->pixels(), t.robot_part2->pixels()) << kind;
    }
}

// All zones share one atlas, so a coordinate that strayed outside its rectangle would pick up
// another zone's colour.
TEST(SkinTextures, PartsKeepTheirUvsInsideTheirZone) {
    for (SkinZone zone : {SkinZone::armour, SkinZone::frame, SkinZone::glow}) {
        eng::MeshBuilder b;
        // A box and a sphere go into the same builder, so the second append is checked as well as
        // the first.
        append_in_zone(b, *eng::make_box(), eng::Matrix4(1.0f), zone);
        append_in_zone(b, *eng::make_sphere(), eng::Matrix4(1.0f), zone);
        const eng::MeshPtr mesh = b.build("Zone");
        const eng::Rect r = skin_zone_rect(zone);
        for (const eng::Vector2& uv : mesh->uvs) {
            // The bounds are inclusive: a coordinate exactly on the zone's edge is accepted.
            EXPECT_GE(uv.x, r.x);
            EXPECT_LE(uv.x, r.x + r.width);
            EXPECT_GE(uv.y, r.y);
            EXPECT_LE(uv.y, r.y + r.height);
        }
    }
}

}  // namespace
