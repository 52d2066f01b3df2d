/*
 * Assembles the common body of a pickup on one new object: a trigger sphere, a sound source, the
 * contact handler and a minimap marker, with a glow child if that prefab is registered.
 */
#include "game/content/pickup_prefab.hpp"

#include "engine/addons/minimap_marker.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/player/collision_detector.hpp"

eng::GameObject* build_pickup(const std::string& tag, const std::string& name,
                              const eng::AudioClipPtr& sound, const eng::Color& map_color) {
    eng::GameObject* pickup = eng::GameObject::create(name);
    pickup->set_tag(tag);
    auto* trigger = pickup->add_component<eng::SphereCollider>();
    // With the centre at 0.8, this radius makes the sphere span heights 0.1 to 1.5 above the
    // pickup's origin.
    trigger->set_radius(0.7f);
    trigger->set_center({0.0f, 0.8f, 0.0f});
    trigger->set_trigger(true);
    auto* source = pickup->add_component<eng::AudioSource>();
    source->clip = sound;
    // Without this the pickup could sound as soon as it wakes, not when it is collected.
    source->play_on_awake = false;
    // Its volume is the effects slider's (set on contact), so the bus adds nothing more.
    source->bus = eng::AudioBus::interface;
    pickup->add_component<CollisionDetector>();
    auto* marker = pickup->add_component<eng::MinimapMarker>();
    marker->color = map_color;
    marker->icon_size = 0.05f;
    // The game's shimmer around it, when the game has one.
    eng::World& world = eng::World::current();
    if (world.has_prefab("PickupGlow"))
        world.instantiate("PickupGlow", {0.0f, 0.0f, 0.0f}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                          &pickup->transform());
    return pickup;
}
