/*
 * Records where the head has been and places each segment on that trail at its own distance behind
 * the head. awake() measures those distances from the model, and reset_path() needs them to lay a
 * trail long enough for the tail. Each late_update() first extends or restarts the trail, then
 * advances the slither, then reads positions and directions back through path_point().
 */
#include "game/player/snake_body.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/class_info.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"
#include "game/core/animator_parameters.hpp"

namespace {
constexpr float sample_spacing = 0.1f;  // metres between stored path points
constexpr float teleport = 3.0f;        // a jump this long is a placement, not a crawl
}  // namespace

void Snake_Body::describe(eng::ClassDescriber& d) {
    d.field("anim", &Snake_Body::anim);
    d.field("slither_amplitude", &Snake_Body::slither_amplitude);
    d.field("slither_wavelength", &Snake_Body::slither_wavelength);
    d.field("slither_speed", &Snake_Body::slither_speed);
}

void Snake_Body::awake() {
    if (!anim)
        anim = game_object().get_component<eng::Animator>();
    float behind = 0.0f;
    // Each segment is looked up under the one before it, so the local offsets add up to a distance
    // along the body. The chain ends at the first missing number.
    for (eng::Transform* t = transform().find("Segment1"); t;) {
        behind += glm::length(t->local_position());
        segments_.emplace_back(t);
        offsets_.push_back(behind);
        t = t->find("Segment" + std::to_string(segments_.size() + 1));
    }
}

void Snake_Body::on_enable() {
    reset_path();
}

void Snake_Body::reset_path() {
    // A straight body behind the head, as the model lies.
    path_.clear();
    const eng::Vector3 head = transform().position();
    const eng::Vector3 back = -transform().forward();
    // One metre beyond the tail, so the last segment has points to read before the head has moved.
    const float length = (offsets_.empty() ? 0.0f : offsets_.back()) + 1.0f;
    for (float d = 0.0f; d <= length; d += sample_spacing)
        path_.push_back(head + back * d);
    wave_ = 0.0f;
}

eng::Vector3 Snake_Body::path_point(float distance) const {
    // The head where it is now, then the points it left behind.
    const eng::Vector3 head = transform().position();
    auto point = [&](std::size_t i) { return i == 0 ? head : path_[i - 1]; };
    const std::size_t points = path_.size() + 1;
    float walked = 0.0f;
    for (std::size_t i = 1; i < points; ++i) {
        const float step = glm::length(point(i) - point(i - 1));
        // Walks from the head until the stretch holding `distance` is reached. With the head 0.05
        // past the newest point and points 0.1 apart, distance 0.2 falls in the third stretch,
        // (0.2 - 0.15) / 0.1 = halfway along. Zero-length stretches, as right after a reset, are
        // skipped to avoid dividing by zero.
        if (walked + step >= distance && step > 1e-6f)
            return point(i - 1) + (point(i) - point(i - 1)) * ((distance - walked) / step);
        walked += step;
    }
    // Past the oldest point: straight on behind it.
    const eng::Vector3 last = point(points - 1);
    const eng::Vector3 before = points > 1 ? point(points - 2) : head;
    const eng::Vector3 away =
        glm::length(last - before) > 1e-6f ? glm::normalize(last - before) : -transform().forward();
    return last + away * (distance - walked);
}

void Snake_Body::late_update() {
    const eng::Vector3 head = transform().position();
    // Restarting the trail keeps the body from being strung out along the jump, and guarantees
    // that front() below has a point to read.
    if (path_.empty() || glm::length(head - path_.front()) > teleport)
        reset_path();
    if (glm::length(head - path_.front()) >= sample_spacing) {
        path_.push_front(head);
        // Keep what the tail needs and a little more.
        const std::size_t keep =
            static_cast<std::size_t>((offsets_.empty() ? 0.0f : offsets_.back()) / sample_spacing) +
            40;
        // Dropping the oldest points bounds the trail: a tail at 2.05 m keeps 20 + 40 = 60 points.
        while (path_.size() > keep)
            path_.pop_back();
    }

    const float dt = eng::Time::delta_time();
    const bool moving = anim && anim->get_bool(snake_parameters::IsMoving);
    // The slither builds up in half a second and fades in two thirds of one. The phase stands
    // still while it fades, so the bends flatten where they are.
    wave_ = std::clamp(wave_ + (moving ? 2.0f : -1.5f) * dt, 0.0f, 1.0f);
    if (moving)
        phase_ += slither_speed * dt;

    const float tail = offsets_.empty() ? 1.0f : offsets_.back();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        eng::Transform* seg = segments_[i].get();
        if (!seg)
            continue;
        const float s = offsets_[i];
        const eng::Vector3 at = path_point(s);
        // Aiming at a point 0.3 m nearer the head smooths the heading over several samples; close
        // to the head it is the head itself.
        const eng::Vector3 ahead = path_point(std::max(0.0f, s - 0.3f));
        eng::Vector3 dir = ahead - at;
        dir.y = 0.0f;
        if (glm::length(dir) < 1e-5f)
            dir = transform().forward();
        dir = glm::normalize(dir);
        const eng::Vector3 side = glm::normalize(glm::cross(eng::vec_up, dir));
        // The wave runs down the body and grows toward the tail.
        const float sway = slither_amplitude * wave_ * (0.35f + 0.65f * s / tail) *
                           std::sin(phase_ - s / slither_wavelength * 6.2831853f);
        // Parents are placed before their children, so moving one does not disturb a segment
        // already set. The body stays level at the head's height.
        seg->set_position(eng::Vector3(at.x, head.y, at.z) + side * sway);
        seg->set_rotation(eng::look_rotation(dir));
    }
}
