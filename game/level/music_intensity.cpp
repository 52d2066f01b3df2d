/*
 * Blends three audio sources by two values that update() moves each frame: the intensity, which
 * scales the layer's volume, and the low-time share, which fades the track and layer against the
 * countdown's music. goal() supplies what the intensity moves toward, from enemy distance and the
 * level clock, and keeps its answer between searches while the smoothing goes on. Both values run
 * on unscaled time, so the music keeps moving while the game's time scale is 0.
 */
#include "game/level/music_intensity.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/addons/damage_delivery.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"

namespace {

constexpr float search_every = 0.25f;  // seconds

}  // namespace

void MusicIntensity::describe(eng::ClassDescriber& d) {
    d.field("base", &MusicIntensity::base);
    d.field("layer", &MusicIntensity::layer);
    d.field("low_time", &MusicIntensity::low_time);
    d.field("level", &MusicIntensity::level);
    d.field("near_distance", &MusicIntensity::near_distance);
    d.field("far_distance", &MusicIntensity::far_distance);
    d.field("short_time", &MusicIntensity::short_time);
    d.field("rise", &MusicIntensity::rise);
    d.field("fall", &MusicIntensity::fall);
    d.field("takeover", &MusicIntensity::takeover);
    d.readonly("intensity", &MusicIntensity::intensity);
    d.readonly("low_time_share", &MusicIntensity::low_time_share);
}

// With a form switcher present its current form alone is used, and an inactive one gives an empty
// list, with no search by tag. The switcher is looked for again while none is held.
std::vector<const eng::GameObject*> MusicIntensity::players() {
    if (!forms_.get())
        forms_ = Robot_AI::find_form_switcher();
    if (const Transformation_Handler* forms = forms_.get()) {
        const eng::GameObject* current = forms->CurrentPlayer.get();
        if (current && current->active_in_hierarchy())
            return {current};
        return {};
    }
    std::vector<const eng::GameObject*> out;
    for (const eng::GameObject* player : eng::GameObject::find_objects_with_tag("Player"))
        if (player->active_in_hierarchy())
            out.push_back(player);
    return out;
}

float MusicIntensity::goal() {
    since_search_ += eng::Time::unscaled_delta_time();
    if (since_search_ < search_every)
        return goal_;
    since_search_ = 0.0f;
    float g = 0.0f;
    // A clock at 0 or below does not count as short.
    if (const Zorva_GameController* c = level.get();
        c && c->LevelTime > 0.0f && c->LevelTime <= short_time)
        g = 1.0f;
    // Only enemies within far_distance count, so the physics world finds them near the player
    // instead of a search through every object of the scene.
    float nearest = far_distance;
    for (const eng::GameObject* player : players()) {
        const eng::Vector3 at = player->transform().position();
        for (const eng::Collider* c :
             eng::Physics::overlap_sphere(at, far_distance, Layers::mask(Layers::Enemy),
                                          eng::QueryTriggerInteraction::ignore)) {
            // The enemy is found through a collider, yet the distance runs to its own position;
            // the minimum keeps one beyond far_distance from counting.
            const eng::GameObject& enemy = eng::hit_object(*c);
            if (enemy.compare_tag("Enemy"))
                nearest = std::min(nearest, glm::distance(at, enemy.transform().position()));
        }
    }
    const float span = std::max(far_distance - near_distance, 0.01f);
    // With distances 8 and 30, an enemy 19 away gives 11 / 22 = 0.5; with none, nearest stays 30
    // and gives 0. A short clock has already set 1, which the maximum keeps.
    g = std::max(g, std::clamp((far_distance - nearest) / span, 0.0f, 1.0f));
    goal_ = g;
    return goal_;
}

void MusicIntensity::update() {
    eng::AudioSource* track = base.get();
    eng::AudioSource* extra = layer.get();
    if (!track || !extra)
        return;
    const float g = goal();
    const float tau = g > intensity_ ? rise : fall;
    const float dt = eng::Time::unscaled_delta_time();
    // The exponential makes the pace independent of the frame rate: with a third of tau as the
    // time constant, about 95% of the gap closes in tau seconds.
    intensity_ += (g - intensity_) * (1.0f - std::exp(-dt / std::max(tau / 3.0f, 0.01f)));
    extra->set_volume(track->volume() * intensity_);

    // The countdown object's source starts with it, so it comes in from silence here.
    eng::AudioSource* short_time_music = low_time.get();
    const bool counting_down =
        short_time_music && short_time_music->game_object().active_in_hierarchy();
    // The share moves linearly: with a takeover of 0.75 s, a 0.015 s frame moves it by 0.02.
    low_time_share_ = eng::move_towards(low_time_share_, counting_down ? 1.0f : 0.0f,
                                        dt / std::max(takeover, 0.01f));
    track->set_fade(1.0f - low_time_share_);
    extra->set_fade(1.0f - low_time_share_);
    if (short_time_music) {
        short_time_music->set_volume(track->volume());
        short_time_music->set_fade(low_time_share_);
    }
}
