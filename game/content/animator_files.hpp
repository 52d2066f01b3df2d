#pragma once
// Animator graphs as data: assets/animators/<name>.json in the form AnimatorController::from_json
// reads (docs/prefabs.md), with the clips the code makes (they are procedural) handed in by name.
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "engine/animation/animator_controller.hpp"
#include "game/core/animator_parameters.hpp"

// The clips keyed by their own names.
eng::ClipLibrary clips_by_name(
    std::initializer_list<std::shared_ptr<const eng::AnimationClip>> clips);

// The graph of an assets path ("animators/robot"), checked against the parameters the code uses.
// A graph that lacks one, or holds it with another type, logs an error naming the file and the
// parameter (the code's sets of it then do nothing). A missing or refused file logs why and
// gives a graph of no states, so the object stands still but the game goes on.
std::shared_ptr<eng::AnimatorController> load_animator(
    std::string_view resource, const eng::ClipLibrary& clips,
    std::span<const AnimatorParameterName> parameters);
