#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_state_hook.hpp"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    std::uint64_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float default_value = 0.0f;  // bools and triggers: non-zero is true
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // -1: the authored name was unknown; the condition never holds
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

class AnimatorController;

// A move from one state (or from any state) to another. It is taken when all its conditions
// hold and, with an exit time, when the source state's normalised time passes that time.
class AnimatorTransition {
  public:
    static constexpr int any_state = -1;

    int from = any_state;
    int to = -1;  // -1: the authored target was unknown; never taken
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    // Normalised time of the source; below 1 on a looping state it is met once per loop.
    float exit_time = 1.0f;
    float duration = 0.0f;  // seconds of cross-fade
    float offset = 0.0f;    // normalised time the target starts at
    // For transitions from any state: whether they may restart the state they lead to.
    bool can_transition_to_self = false;

    AnimatorTransition& when(std::string_view parameter, ConditionMode mode,
                             float threshold = 0.0f);
    AnimatorTransition& exit_at(float normalized_time);
    AnimatorTransition& blend(float seconds);
    AnimatorTransition& starting_at(float normalized_time);
    AnimatorTransition& to_self(bool allowed);

  private:
    friend class AnimatorController;
    AnimatorController* owner_ = nullptr;
};

// One clip of a state. A state with several is a 1D blend tree: children sorted by threshold,
// the two around the blend parameter's value mixed.
struct StateMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::string full_path;  // "<layer>.<name>"
    std::uint64_t name_hash = 0;
    std::uint64_t full_path_hash = 0;
    std::vector<StateMotion> motions;  // empty: a state that poses nothing and lasts 1 s
    int blend_parameter = -1;
    float speed = 1.0f;
    std::optional<bool> loop;  // unset: the first clip's own setting
    std::vector<StateHookFactory> hooks;
    std::vector<int> transitions;  // indices into the controller's transitions, in order

    bool loops() const;
    AnimatorState& add_hook(StateHookFactory factory);
    template <class T>
    AnimatorState& add_hook() {
        return add_hook([] { return std::make_unique<T>(); });
    }
};

using ClipLibrary = std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>;

// A state machine asset of one layer, shared by every animator that plays it. Built in code
// (parameters first, then states, then transitions) or read from JSON. Unknown names in authored
// references are logged and leave that piece inert.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name, std::string layer_name = "Base Layer");
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }
    const std::string& layer_name() const { return layer_name_; }

    int add_parameter(std::string_view name, AnimatorParameterType type,
                      float default_value = 0.0f);
    AnimatorState& add_state(std::string_view name,
                             std::shared_ptr<const AnimationClip> clip = nullptr);
    AnimatorState& add_blend_state(std::string_view name, std::string_view parameter,
                                   std::vector<StateMotion> motions);
    AnimatorTransition& add_transition(std::string_view from, std::string_view to);
    AnimatorTransition& add_any_state_transition(std::string_view to);
    // The first state added is the default until another is named.
    void set_default_state(std::string_view name);

    // By the state's own name or its full path; -1 when there is none.
    int find_state(std::string_view name) const;
    int find_parameter(std::string_view name) const;
    int find_parameter(std::uint64_t hash) const;
    bool has_clip(std::string_view clip_name) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& any_state_transitions() const { return any_state_transitions_; }
    int default_state() const { return default_state_; }

    // Null with `error` set when the document is malformed; clips are taken from `clips` by name
    // and hooks from the registered hook classes.
    static std::shared_ptr<AnimatorController> from_json(const nlohmann::json& j,
                                                         const ClipLibrary& clips,
                                                         std::string& error);

  private:
    friend class AnimatorTransition;
    AnimatorTransition& push_transition(int from, int to);
    int resolve_parameter(std::string_view name, std::string_view user) const;

    std::string name_;
    std::string layer_name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::vector<int> any_state_transitions_;
    int default_state_ = -1;
};

}  // namespace eng
