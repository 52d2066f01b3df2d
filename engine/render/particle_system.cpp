/*
 * Runs a particle system as a small state machine (playing, paused, emitting) over a list of live
 * particles. play() resets the clock and random source, and update() passes the frame's delta to
 * simulate(), which ages and moves the particles first and then emits new ones from the rate and
 * the bursts. Emission can end while particles live on, so playing outlasts emitting until the
 * list is empty. Both emission paths end in emit(), which enforces the particle limit.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/render_system.hpp"

namespace eng {
namespace {
constexpr Vector3 gravity{0.0f, -9.81f, 0.0f};
}

void ParticleSystem::describe(ClassDescriber& d) {
    d.readonly("isPlaying", &ParticleSystem::is_playing);
    d.readonly("isEmitting", &ParticleSystem::is_emitting);
    d.readonly("particleCount", &ParticleSystem::particle_count);
    d.field("duration", &ParticleSystem::duration);
    d.field("loop", &ParticleSystem::loop);
    d.field("play_on_awake", &ParticleSystem::play_on_awake);
    d.field("start_lifetime", &ParticleSystem::start_lifetime);
    d.field("start_speed", &ParticleSystem::start_speed);
    d.field("start_size", &ParticleSystem::start_size);
    d.field("start_color", &ParticleSystem::start_color);
    d.field("rate_over_time", &ParticleSystem::rate_over_time);
}

void ParticleSystem::on_enable() {
    RenderSystem::current().add(this);
    // False keeps this to the system being enabled, leaving the children's systems alone.
    if (play_on_awake)
        play(false);
}

void ParticleSystem::on_disable() {
    // Particles are cleared too, so a system enabled again does not show its old ones.
    stop(false, true);
    RenderSystem::withdraw(this);
}

void ParticleSystem::update() {
    simulate(Time::delta_time());
}

template <class Fn>
void ParticleSystem::each_system(bool with_children, Fn&& fn) {
    if (!with_children) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : game_object().get_components_in_children<ParticleSystem>())
        fn(*ps);
}

void ParticleSystem::play(bool with_children) {
    each_system(with_children, [](ParticleSystem& ps) {
        // A paused system resumes where it was; the clock, seed and accumulator are reset only on
        // a real start.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        // Calling play() on a running system changes nothing, so it cannot restart the cycle by
        // accident.
        if (ps.playing_)
            return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.time_ = 0.0f;
        ps.delay_left_ = std::max(ps.start_delay, 0.0f);
        ps.emit_accumulator_ = 0.0f;
        ps.random_.seed(ps.random_seed);
        // Later steps leave out their start time, so bursts set at time 0 need this call of their
        // own.
        ps.emit_bursts(0.0f, 0.0f, true);
    });
}

void ParticleSystem::stop(bool with_children, bool clear_particles) {
    each_system(with_children, [clear_particles](ParticleSystem& ps) {
        // simulate() does not ask for playing_, so particles left alive keep moving and fade out
        // by age.
        ps.playing_ = false;
        ps.paused_ = false;
        ps.emitting_ = false;
        if (clear_particles)
            ps.particles_.clear();
    });
}

void ParticleSystem::pause(bool with_children) {
    each_system(with_children, [](ParticleSystem& ps) {
        if (ps.playing_)
            ps.paused_ = true;
    });
}

void ParticleSystem::clear(bool with_children) {
    each_system(with_children, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::emit(int count) {
    const int room = std::max(max_particles, 0) - particle_count();
    // If the limit was lowered below the live count, room is negative and the loop below does not
    // run.
    count = std::min(count, room);
    // Held below 90 degrees, where the tangent grows without bound.
    const float tan_angle = std::tan(glm::radians(std::clamp(shape_angle, 0.0f, 89.0f)));
    // A start speed of 5 with fraction 0.2 gives 4 to 6. A zero fraction draws no random number,
    // so turning variation on shifts the rest of the random sequence.
    auto vary = [this](float v, float fraction) {
        return fraction > 0.0f ? v * (1.0f + random_.range(-fraction, fraction)) : v;
    };
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 heading{0.0f, 0.0f, 1.0f};
        switch (shape) {
            case ParticleShape::cone: {
                const Vector2 spread = random_.inside_unit_circle();
                const Vector2 from = random_.inside_unit_circle() * shape_radius;
                p.position = {from.x, from.y, 0.0f};
                // The disc point is scaled by the tangent at unit depth, so the heading leans at
                // most shape_angle from +Z.
                heading = glm::normalize(Vector3{spread * tan_angle, 1.0f});
                break;
            }
            case ParticleShape::sphere:
                heading = random_.on_unit_sphere();
                p.position = random_.inside_unit_sphere() * shape_radius;
                break;
            case ParticleShape::ring: {
                const float a = random_.range(0.0f, glm::two_pi<float>());
                const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
                p.position = out * shape_radius;
                heading = glm::normalize(out + Vector3{0.0f, random_.value() * tan_angle, 0.0f});
                break;
            }
        }
        p.velocity = heading * vary(start_speed, speed_variation);
        // Converted once at birth: world-space particles stay behind when the object moves, local
        // ones move with it.
        if (simulation_space == SimulationSpace::world) {
            p.position = transform().transform_point(p.position);
            p.velocity = transform().transform_direction(p.velocity);
        }
        p.color = p.birth_color = start_color;
        p.size = p.birth_size = std::max(vary(start_size, size_variation), 0.0f);
        // The floor keeps the lifetime above zero, because simulate() divides by it.
        p.lifetime = p.remaining = std::max(vary(start_lifetime, lifetime_variation), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::emit_bursts(float from, float to, bool include_from) {
    // The interval is open at its start and closed at its end, so a burst on the border of two
    // steps fires once, in the earlier one.
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (include_from && b.time == from)) && b.time <= to)
            emit(b.count);
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0.0f)
        return;
    // Gravity is a world-space pull; in local space it is turned into the system's frame.
    Vector3 pull = gravity * gravity_modifier;
    if (simulation_space == SimulationSpace::local && gravity_modifier != 0.0f)
        pull = transform().inverse_transform_direction(pull);
    // The power makes the loss independent of frame length: drag 0.5 keeps half the speed after
    // one second, whether in one step or in two of about 0.707 each.
    const float keep = drag > 0.0f ? std::pow(std::max(1.0f - drag, 0.0f), dt) : 1.0f;
    for (Particle& p : particles_) {
        p.remaining -= dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        // Age runs from 0 at birth to 1 at death; with end_size 3, a particle at age 0.5 is twice
        // its birth size.
        const float age = 1.0f - std::max(p.remaining, 0.0f) / p.lifetime;
        p.size = p.birth_size * (1.0f + (end_size - 1.0f) * age);
        if (color_over_lifetime)
            p.color = lerp(p.birth_color, end_color, age);
    }
    // The dead leave before emission, which frees room under max_particles; particles emitted
    // below first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0.0f; });

    if (emitting_) {
        float run = dt;
        // The delay uses up only its share of the step: 0.01 left of it in a 0.016 step still
        // leaves 0.006 for emission.
        if (delay_left_ > 0.0f) {
            const float used = std::min(delay_left_, run);
            delay_left_ -= used;
            run -= used;
        }
        const float cycle = std::max(duration, 1e-3f);
        while (run > 0.0f && emitting_) {
            // Cut at the end of the cycle, so a long frame passes through several cycles without
            // skipping their bursts.
            const float step = std::min(run, cycle - time_);
            emit_accumulator_ += std::max(rate_over_time, 0.0f) * step;
            // Whole particles are emitted and the fraction is carried over. At 10 per second and
            // 0.016 s steps, the seventh step reaches 1.12, emits one and keeps 0.12.
            const int n = static_cast<int>(emit_accumulator_);
            emit_accumulator_ -= static_cast<float>(n);
            emit(n);
            emit_bursts(time_, time_ + step, false);
            time_ += step;
            run -= step;
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0.0f;
                    // The new cycle's bursts at time 0, which the next step's open start would
                    // miss.
                    emit_bursts(0.0f, 0.0f, true);
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }
    // A system that does not loop stops playing only once its last particle has died.
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

}  // namespace eng
