#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/animation/animator_override_controller.hpp"
#include "engine/animation/animator_state_hook.hpp"
#include "engine/animation/two_bone_ik.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {

class AnimationSystem;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Parameter values by name, as the driver's inspector shows and sets them.
struct AnimatorParameterValues {
    struct Entry {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.0f;  // bools and triggers: 0 or 1
    };
    std::vector<Entry> entries;
};

// Plays a controller on its object: parameters, the current state and its cross-fade, the pose of
// the bones below the object, root motion and IK goals. Updated by the AnimationSystem in the
// animation stage of the frame while enabled. Only the base layer (0) exists.
class Animator : public Behaviour {
    ENG_COMPONENT(Animator)
    static void describe(ClassDescriber& d);

    Animator();
    ~Animator() override;

    void on_enable() override;
    void on_disable() override;

    // Takes effect at once, or after the current animation update when set from inside one.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    // Plays the override's base controller with its clips replaced.
    void set_override_controller(std::shared_ptr<const AnimatorOverrideController> overrides);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    const std::shared_ptr<const AnimatorOverrideController>& override_controller() const {
        return overrides_;
    }

    // Parameters. An unknown name or a parameter of another type is an error (logged once per
    // name) and changes nothing; getters then answer 0 / false.
    void set_bool(std::string_view name, bool value);
    void set_integer(std::string_view name, int value);
    void set_float(std::string_view name, float value);
    // Moves the value towards `value` by a critically damped spring reaching it in about
    // `damp_time` seconds, over `delta_time` seconds.
    void set_float(std::string_view name, float value, float damp_time, float delta_time);
    // Stays set until a transition that tests it is taken, or until reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_bool(std::string_view name) const;
    int get_integer(std::string_view name) const;
    float get_float(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // Goes to the state (own name or full path) at the next animation update. Without a
    // normalised time, playing the state that already plays leaves it running.
    void play(std::string_view state, int layer = 0,
              float normalized_time = -std::numeric_limits<float>::infinity());
    void cross_fade(std::string_view state, float seconds, int layer = 0);
    // The state now playing (during a cross-fade, the one faded to); empty before the first
    // update.
    AnimatorStateInfo current_state_info(int layer = 0) const;
    bool is_in_transition(int layer = 0) const;

    // Playback speed multiplier of every state.
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    // Poses the bones (and solves IK) every `updates` animation updates, 1 for every one; state
    // machines, events and root motion still run each update, and each pose is the one of its
    // moment, so a slower rate only holds a pose a little longer. For characters far away or
    // out of view. The animators sharing a rate take turns, so a crowd poses evenly over frames.
    int pose_interval() const { return pose_interval_; }
    void set_pose_interval(int updates);

    // When on, the clips' root motion is handed to the object's on_animator_move hooks, or applied
    // to the object when none has one. delta_position (world space) and delta_rotation (in the
    // object's frame) hold the last update's root motion either way.
    bool apply_root_motion() const { return apply_root_motion_; }
    void set_apply_root_motion(bool on) { apply_root_motion_ = on; }
    Vector3 delta_position() const { return delta_position_; }
    Quaternion delta_rotation() const { return delta_rotation_; }

    // IK goals, solved after the pose each update (set them in on_animator_ik). A goal's chain is
    // its end bone (by path below this object), that bone's parent and grandparent.
    void set_ik_bone(AvatarIKGoal goal, std::string_view end_bone_path);
    void set_ik_position(AvatarIKGoal goal, const Vector3& position);
    void set_ik_rotation(AvatarIKGoal goal, const Quaternion& rotation);
    void set_ik_position_weight(AvatarIKGoal goal, float weight);
    void set_ik_rotation_weight(AvatarIKGoal goal, float weight);
    Vector3 get_ik_position(AvatarIKGoal goal) const;
    Quaternion get_ik_rotation(AvatarIKGoal goal) const;
    float get_ik_position_weight(AvatarIKGoal goal) const;
    float get_ik_rotation_weight(AvatarIKGoal goal) const;

    // Forgets every bone found so far; they are looked up again by path when next needed.
    void rebind();

    // For the inspector.
    std::string current_state_name() const;
    void play_named(const std::string& state) { play(state); }
    float current_normalized_time() const;
    bool in_transition() const { return is_in_transition(0); }
    AnimatorParameterValues parameter_values() const;
    void set_parameter_values(const AnimatorParameterValues& values);

    // The phases of one animation update, run over all animators in turn by the AnimationSystem;
    // the pose and IK only on the updates `pose_due` names.
    void step_state_machine(float dt);
    bool pose_due(std::uint64_t update) const;
    void step_pose_and_root_motion(bool pose);
    void step_ik(bool pose);

  private:
    friend class AnimationSystem;
    struct Param {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of the damped float setter
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalised, unwrapped
        float previous = 0.0f;
        bool fresh = true;       // not yet advanced
        bool from_start = true;  // the last advance began at the state's start, which counts
    };
    struct Bone {
        std::string path;
        Ref<Transform> ref;
        bool reported = false;
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> slots;  // per track
    };
    struct Segment {
        int state;
        float from, to, weight;
    };
    struct PendingPlay {
        int state;
        float normalized_time;  // NaN: keep the state running if it already plays
        float fade;
    };
    struct PoseSum {
        Vector3 position{0.0f};
        Vector4 rotation{0.0f};
        Vector3 scale{0.0f};
        float position_weight = 0.0f;
        float rotation_weight = 0.0f;
        float scale_weight = 0.0f;
    };
    struct MotionWeights {
        int count = 0;
        int index[2] = {0, 0};
        float weight[2] = {0.0f, 0.0f};
    };
    struct IkSlot {
        IkGoal goal;
        std::string path;
        int slot = -1;
        bool reported = false;
    };

    void bind_controller();
    void reset_playback();
    void refresh_clips();
    bool alive() const;
    Param* param(std::string_view name, AnimatorParameterType type, bool writing);
    const Param* param(std::string_view name, AnimatorParameterType type) const;
    void report_once(std::string_view kind, std::string_view name) const;
    int find_state_or_report(std::string_view name, int layer);
    bool layer_ok(int layer) const;

    const AnimatorState& state(int index) const;
    MotionWeights motion_weights(int state) const;
    float state_length(int state) const;
    AnimatorStateInfo info(const Playing& p) const;
    void advance(Playing& p, float dt);
    bool condition_holds(const AnimatorCondition& c) const;
    bool exit_reached(const AnimatorTransition& t) const;
    const AnimatorTransition* find_transition() const;
    bool switch_to(int state, float normalized_time, float fade);
    bool call_hooks(int state, const Playing& p, int which);
    bool fire_events(const Playing& p);

    int bone_slot(const std::string& path);
    Transform* bone(int slot);
    const ClipBinding& binding(const std::shared_ptr<const AnimationClip>& clip);
    void sample_state(const Playing& p, float weight);
    void apply_pose();
    void apply_root_motion_segments();
    RootDelta motion_delta(const Segment& s, int motion) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorOverrideController> overrides_;
    std::optional<std::shared_ptr<const AnimatorController>> pending_controller_;
    std::shared_ptr<const AnimatorOverrideController> pending_overrides_;
    std::uint64_t clips_version_ = 0;
    // Clips per state and motion, after overrides.
    std::vector<std::vector<std::shared_ptr<const AnimationClip>>> clips_;
    std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<AnimatorStateHook>>> hooks_;
    bool hooks_created_ = false;

    Playing current_;
    Playing fading_;
    float fade_elapsed_ = 0.0f;
    float fade_duration_ = 0.0f;
    std::optional<PendingPlay> pending_play_;
    std::vector<Segment> segments_;

    float speed_ = 1.0f;
    bool apply_root_motion_ = true;
    Vector3 delta_position_{0.0f};
    Quaternion delta_rotation_{1.0f, 0.0f, 0.0f, 0.0f};

    std::vector<Bone> bones_;
    std::unordered_map<std::string, int> bone_slots_;
    std::vector<ClipBinding> bindings_;
    std::vector<PoseSum> pose_;
    std::vector<int> touched_;
    std::array<IkSlot, 4> ik_;

    int stepping_ = 0;
    int system_slot_ = -1;
    int pose_interval_ = 1;
    std::uint64_t pose_turn_ = 0;  // set by the system: staggers the updates that pose
    bool posed_ = false;           // since the controller or the bones last changed
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace eng
