#pragma once
// Particles emitted over time and in bursts, simulated on the game clock frame by frame. The
// random source is reseeded on every play(), so a replayed game gives the same particles.
// Colour and size move from their start values to end values over each particle's life; the
// material's shader says how they blend ("Particles/Additive", else alpha blended).
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/color.hpp"
#include "engine/math/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle.hpp"

namespace eng {

struct ParticleBurst {
    float time = 0.0f;  // into each cycle
    int count = 10;
};

enum class SimulationSpace { local, world };
// Where particles start and which way they fly: a cone along local +Z from a disc; every way
// from a ball; outwards along the local XZ plane from a ring (dust from a landing).
enum class ParticleShape { cone, sphere, ring };

class ParticleSystem final : public Behaviour {
    ENG_COMPONENT(ParticleSystem)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // Main.
    float duration = 5.0f;  // one emission cycle
    bool loop = true;
    bool play_on_awake = true;
    float start_delay = 0.0f;
    float start_lifetime = 5.0f;
    float start_speed = 5.0f;
    float start_size = 1.0f;
    Color start_color = colors::white;
    // Each particle's speed, size and lifetime vary by up to this fraction either way.
    float speed_variation = 0.0f;
    float size_variation = 0.0f;
    float lifetime_variation = 0.0f;
    // Over a particle's life: colour towards end_color (alpha too), size times end_size.
    Color end_color = colors::white;
    bool color_over_lifetime = false;
    float end_size = 1.0f;
    // Velocity lost per second (0 none, 1 nearly all).
    float drag = 0.0f;
    // Drawn as a streak this many seconds of travel long (0: a square), for sparks.
    float velocity_stretch = 0.0f;
    float gravity_modifier = 0.0f;
    int max_particles = 1000;
    SimulationSpace simulation_space = SimulationSpace::local;
    std::uint64_t random_seed = Random::default_seed;
    // Emission.
    float rate_over_time = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::cone;
    // Cone half-angle (degrees); for a ring, how far above the plane particles may fly.
    float shape_angle = 25.0f;
    float shape_radius = 1.0f;
    MaterialPtr material;

    // Starts (or resumes) emitting; with children, their systems too.
    void play(bool with_children = true);
    // Ends emission; particles alive live out their lives unless `clear_particles`.
    void stop(bool with_children = true, bool clear_particles = false);
    void pause(bool with_children = true);
    void clear(bool with_children = true);
    // Spawns now, whether playing or not.
    void emit(int count);
    // Advances by `dt` seconds (update() does this with the frame's delta).
    void simulate(float dt);

    // From play() until stop(), or until a non-looping cycle ended and its particles died.
    bool is_playing() const { return playing_ && !paused_; }
    bool is_paused() const { return paused_; }
    bool is_emitting() const { return emitting_ && !paused_; }
    bool is_alive() const { return is_playing() || !particles_.empty(); }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Kills the particles `dies` picks (a collision module's strikes).
    template <class Pred>
    void remove_particles_if(Pred dies) {
        std::erase_if(particles_, dies);
    }
    // Seconds into the current cycle.
    float time() const { return time_; }

  private:
    template <class Fn>
    void each_system(bool with_children, Fn&& fn);
    void emit_bursts(float from, float to, bool include_from);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delay_left_ = 0.0f;
    float emit_accumulator_ = 0.0f;
};

}  // namespace eng
