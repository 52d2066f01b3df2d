#pragma once
// The snake form, one for every robot model: a head and a chain of body segments, each the
// child of the one before (so a crawl can bend the chain), tapering to the tail. Materials:
// "Scales_snake" (the back), "Belly_gurv" (the belly plates), "Crest_snake_gurv" (the fin along
// the spine, which ends with the belly's texture) and "Eyes_snake"; all carry the skin atlas of
// robot 0 until dressed. The snake faces +z, lying on the ground at the origin.
#include <string>

namespace eng {
class GameObject;
}

inline constexpr int snake_segments = 9;

// The head "Head" and segments "Segment1".."Segment<segments>" below a new object `name`.
eng::GameObject* build_snake_body(const std::string& name, eng::GameObject* parent = nullptr,
                                  int segments = snake_segments);

// The snake form: the body with a rocket pod on its head, on its weapon controller, and its
// drive (snake_drive.hpp).
eng::GameObject* build_robot_snake(const std::string& name, eng::GameObject* parent = nullptr);
