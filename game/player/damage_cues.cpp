/*
 * Keeps one glow value per screen edge, shared by two methods: hit_from raises the values from the
 * hit's direction relative to the main camera, and update drains them each frame and writes them
 * to the edge groups. The low-health warning runs apart from this, read anew from the health bar's
 * fill on every update.
 */
#include "game/player/damage_cues.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

void Damage_Cues::describe(eng::ClassDescriber& d) {
    d.field("FadeTime", &Damage_Cues::FadeTime);
    d.field("LowHealthBelow", &Damage_Cues::LowHealthBelow);
    d.field("EdgeAlpha", &Damage_Cues::EdgeAlpha);
    d.readonly("glow", &Damage_Cues::glow_by_edge);
}

void Damage_Cues::hit_from(const eng::Vector3& from, const eng::Vector3& at) {
    eng::Vector3 to = from - at;
    to.y = 0.0f;
    // A source straight above or at the same spot has no ground direction, and normalizing a zero
    // vector would give NaN.
    if (glm::length(to) < 1e-3f)
        return;
    // The camera's heading on the ground: where "ahead" is on the screen.
    eng::Vector3 ahead(0.0f, 0.0f, 1.0f);
    if (const eng::Camera* cam = eng::Camera::main()) {
        eng::Vector3 f = cam->transform().forward();
        f.y = 0.0f;
        // A camera looking straight up or down has no heading, so world +Z stays as ahead.
        if (glm::length(f) > 1e-3f)
            ahead = f;
    }
    ahead = glm::normalize(ahead);
    const eng::Vector3 right(ahead.z, 0.0f, -ahead.x);
    to = glm::normalize(to);
    // Angle of the shooter round the camera, 0 ahead, 90 right.
    const float angle = std::atan2(glm::dot(to, right), glm::dot(to, ahead));
    for (int e = top; e <= left; ++e) {
        const float edge_angle = static_cast<float>(e) * std::numbers::pi_v<float> / 2.0f;
        // A shooter 45 degrees to the right gives top and right about 0.71 each, bottom and left
        // about -0.71. The max below discards the negatives and keeps a weaker hit from dimming a
        // brighter glow.
        const float w = std::cos(angle - edge_angle);
        // A shooter straight ahead lights the top edge alone; one at an angle, two.
        glow_[static_cast<std::size_t>(e)] = std::max(glow_[static_cast<std::size_t>(e)], w);
    }
}

void Damage_Cues::update() {
    const float dt = eng::Time::delta_time();
    for (std::size_t e = 0; e < glow_.size(); ++e) {
        // With FadeTime 0.8, a 0.08 s frame takes 0.1 off; a FadeTime of zero or less clears the
        // glow at once instead of dividing by it.
        glow_[e] = FadeTime > 0.0f ? std::max(0.0f, glow_[e] - dt / FadeTime) : 0.0f;
        if (eng::CanvasGroup* edge = Edges[e].get()) {
            edge->set_alpha(EdgeAlpha * glow_[e]);
            // Nothing to draw while it does not glow.
            if (edge->game_object().active_self() != (glow_[e] > 0.0f))
                edge->game_object().set_active(glow_[e] > 0.0f);
        }
    }
    // An empty bar does not count as low, so the warning goes away at zero health.
    const eng::Image* health = Health.get();
    const bool low =
        health && health->fill_amount() > 0.0f && health->fill_amount() < LowHealthBelow;
    if (eng::GameObject* warning = LowHealth.get(); warning && warning->active_self() != low)
        warning->set_active(low);
    if (!low)
        return;
    pulse_ += dt;
    // Alpha swings between 0.55 and 0.85 once a second.
    if (eng::CanvasGroup* pulse = LowHealthPulse.get())
        pulse->set_alpha(0.7f + 0.15f * std::sin(pulse_ * 2.0f * std::numbers::pi_v<float>));
}
