/*
 * Builds the snake form from primitive shapes: a head and a tapering chain of segments, then
 * weapons and a drive on top. The head hangs directly on the snake object, while each segment is
 * the child of the one before, so turning a segment carries the rest of the tail along but not the
 * head.
 */
#include "game/content/robot_snake.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/content/form_weapons.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/snake_drive.hpp"

namespace {

// Indexes into the list from snake_finishes(), so both must keep the same order.
enum SnakeFinishSlot { scales, belly, crest, eyes };

std::vector<Finish> snake_finishes() {
    const SkinTextures& skin = skin_textures(0);
    return {{skin_material("Scales_snake", skin.snake), SkinZone::armour},
            {skin_material("Belly_gurv", skin.gurv), SkinZone::armour},
            {skin_material("Crest_snake_gurv", skin.gurv), SkinZone::frame},
            {skin_material("Eyes_snake", skin.snake), SkinZone::glow}};
}

// One segment `width` across: the scaled back, the belly plate under it, the crest on top.
std::vector<ShapePart> segment(float width, float length) {
    using S = ShapePart::Shape;
    // Sizes scale with the width, and the back is raised by half its height to rest on the ground.
    // At width 0.6 the height is 0.48.
    const float h = width * 0.8f;
    return {{S::sphere, scales, {0.0f, h * 0.5f, 0.0f}, {width, h, length}},
            {S::box, belly, {0.0f, h * 0.12f, 0.0f}, {width * 0.8f, h * 0.2f, length * 0.86f}},
            {S::box,
             crest,
             {0.0f, h * 1.02f, 0.0f},
             {width * 0.08f, h * 0.3f, length * 0.7f},
             {10, 0, 0}}};
}

std::vector<ShapePart> head() {
    using S = ShapePart::Shape;
    return {{S::box, scales, {0.0f, 0.3f, 0.22f}, {0.62f, 0.4f, 0.8f}},
            {S::box, scales, {0.0f, 0.22f, 0.66f}, {0.5f, 0.24f, 0.4f}, {8, 0, 0}},
            {S::box, belly, {0.0f, 0.1f, 0.3f}, {0.5f, 0.12f, 0.8f}},
            {S::sphere, eyes, {-0.24f, 0.44f, 0.42f}, {0.14f, 0.12f, 0.16f}},
            {S::sphere, eyes, {0.24f, 0.44f, 0.42f}, {0.14f, 0.12f, 0.16f}},
            {S::box, crest, {0.0f, 0.55f, 0.05f}, {0.06f, 0.18f, 0.5f}, {-10, 0, 0}}};
}

}  // namespace

eng::GameObject* build_snake_body(const std::string& name, eng::GameObject* parent, int segments) {
    const std::vector<Finish> finishes = snake_finishes();
    eng::GameObject* snake = eng::GameObject::create(name, parent);
    eng::GameObject* head_obj = eng::GameObject::create("Head", snake);
    dress_parts(*head_obj, head(), finishes, "Head_snake");
    eng::GameObject* previous = snake;
    float z = 0.0f, previous_z = 0.0f;
    for (int i = 1; i <= segments; ++i) {
        // From the neck's 0.6 m down to a thin tail.
        const float width =
            0.6f - 0.45f * static_cast<float>(i - 1) / static_cast<float>(std::max(1, segments));
        const float length = width * 1.25f;
        // Stepping by less than the full length makes neighbours overlap: the first segment is
        // 0.75 long but moves the chain back only 0.615.
        z -= length * 0.82f;
        eng::GameObject* seg = eng::GameObject::create("Segment" + std::to_string(i), previous);
        // Each sits relative to the segment before it.
        seg->transform().set_local_position({0.0f, 0.0f, z - previous_z});
        dress_parts(*seg, segment(width, length), finishes, "Segment_snake");
        previous = seg;
        // Keeps the running position, from which the next segment's offset is taken. With zero
        // segments the loop is skipped and only the head remains.
        previous_z = z;
    }
    return snake;
}

eng::GameObject* build_robot_snake(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* snake = build_snake_body(name, parent);
    // The weapons are made first because the drive takes them as an argument. The mount at height
    // 0.7 lies above the head box, whose top is at 0.5.
    add_snake_drive(*snake, *add_form_weapons(*snake, {{}, {{0.0f, 0.7f, 0.1f}}}));
    return snake;
}
