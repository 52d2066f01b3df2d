#pragma once
// How much care an enemy's crowd steering and animation get: an enemy near the player steers
// round the others with the finest avoidance, one farther off with coarser and a far one only
// keeps its distance; an enemy close to the camera and in view is posed every frame, one farther
// off or out of view every few frames, so a crowd costs little more than the few the player sees.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class Transformation_Handler;

class Enemy_DetailLevel : public eng::Behaviour {
    ENG_COMPONENT(Enemy_DetailLevel)
    static void describe(eng::ClassDescriber& d);

    // Metres from the player's current form.
    float FineAvoidanceDistance = 12.0f;
    float CoarseAvoidanceDistance = 30.0f;
    float AnyAvoidanceDistance = 50.0f;
    // Metres from the camera within which an enemy in view is posed every frame, and then every
    // other frame; beyond, or out of view, every `FarPoseInterval` frames.
    float FullPoseDistance = 15.0f;
    float HalfPoseDistance = 35.0f;
    int FarPoseInterval = 4;

    void awake() override;
    void update() override;

  private:
    void choose_avoidance(eng::NavMeshAgent& agent);
    void choose_pose_interval(eng::Animator& animator);
    eng::Ref<eng::NavMeshAgent> agent_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<Transformation_Handler> forms_;
};
