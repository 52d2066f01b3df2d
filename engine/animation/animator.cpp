/*
 * Plays a controller's states on one object by turning parameters and elapsed time into a blended
 * bone pose, root motion and IK. AnimationSystem calls step_state_machine, then
 * step_pose_and_root_motion, then step_ik. The first advances the playing and fading states and
 * records the stretches of time they covered as segments, which the second turns into root motion
 * after posing the bones. States, motions and parameters are indices into the controller's lists,
 * so clips_, hooks_ and params_ must match the bound controller. Hooks and events may disable or
 * destroy the animator or ask for another controller, so alive() is checked after them and
 * controller swaps wait while stepping_ is raised.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/animation/animation_system.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/platform/log.hpp"

namespace eng {

// The JSON form keeps names and values but no parameter types, so what is read back is typed only
// once set_parameter_values looks each name up in the controller.
template <>
struct FieldCodec<AnimatorParameterValues> {
    static nlohmann::json to_json(const AnimatorParameterValues& v) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& e : v.entries) {
            switch (e.type) {
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    j[e.name] = e.value != 0.0f;
                    break;
                case AnimatorParameterType::Int:
                    // Rounds to the nearest whole number instead of cutting off, so 2.6 is written
                    // as 3.
                    j[e.name] = static_cast<int>(std::lround(e.value));
                    break;
                case AnimatorParameterType::Float:
                    j[e.name] = e.value;
                    break;
            }
        }
        return j;
    }
    static std::string from_json(const nlohmann::json& j, AnimatorParameterValues& out) {
        // Entries are appended to out as they are read, so a bad value further on returns its
        // error with the earlier entries already added.
        if (!j.is_object())
            return "expected an object of parameter names and values";
        for (const auto& [name, value] : j.items()) {
            if (!value.is_boolean() && !value.is_number())
                return "parameter " + name + " needs a boolean or a number";
            float v = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
            // Float here only means a plain number; true is stored as 1 and false as 0.
            out.entries.push_back({name, AnimatorParameterType::Float, v});
        }
        return {};
    }
};

namespace {

// Marks a play request that gives no start time. NaN never compares equal, even to itself, so it
// has to be tested with std::isnan.
constexpr float no_time = std::numeric_limits<float>::quiet_NaN();
// Loops crossed in one update beyond which events and root motion are not replayed.
constexpr int max_loops_per_update = 16;

// Indexed by goal number, in step with ik_, and used for error texts.
constexpr std::string_view goal_names[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};

// Runs a hook and logs what it throws, so one failing hook neither ends the step nor keeps the
// hooks after it from running. Exceptions not derived from std::exception still pass through.
template <class Fn>
void guarded(const Animator& a, std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log::errorf("{} on {} failed: {}", what, a.game_object().name(), ex.what());
    }
}

// q and -q are the same rotation, but adding one of each cancels out. The sign is flipped to agree
// with the sum so far; a sum that is still zero gives a dot product of zero and leaves q as it is.
Vector4 aligned(const Quaternion& q, const Vector4& towards) {
    Vector4 v(q.x, q.y, q.z, q.w);
    return glm::dot(v, towards) < 0.0f ? -v : v;
}

// Normalising turns a weighted sum of quaternions back into a rotation. An empty sum, or one whose
// parts cancelled, has no direction to normalise and gives the identity.
Quaternion from_sum(const Vector4& v) {
    float len = glm::length(v);
    if (len < 1e-8f)
        return quat_identity();
    return Quaternion(v.w / len, v.x / len, v.y / len, v.z / len);
}

enum StateCall { call_enter, call_update, call_exit };

}  // namespace

void Animator::describe(ClassDescriber& d) {
    d.property("state", &Animator::current_state_name, &Animator::play_named);
    d.readonly("normalizedTime", &Animator::current_normalized_time);
    d.readonly("inTransition", &Animator::in_transition);
    d.property("speed", &Animator::speed, &Animator::set_speed);
    d.property("applyRootMotion", &Animator::apply_root_motion, &Animator::set_apply_root_motion);
    d.property("poseInterval", &Animator::pose_interval, &Animator::set_pose_interval);
    d.property("parameters", &Animator::parameter_values, &Animator::set_parameter_values);
}

Animator::Animator() = default;

Animator::~Animator() {
    // A negative slot means the animator has already left the system. Otherwise the system still
    // holds a raw pointer to it, which must go before the memory does.
    if (system_slot_ < 0)
        return;
    if (World* w = World::current_or_null())
        if (auto* s = w->find_system<AnimationSystem>())
            s->remove(*this);
}

void Animator::on_enable() {
    World::current().system<AnimationSystem>().add(*this);
}

void Animator::on_disable() {
    // Created state hooks are kept, so on_created does not run again when the animator is enabled
    // later.
    if (auto* s = World::current().find_system<AnimationSystem>())
        s->remove(*this);
    // As a freshly enabled animator: default state and default values next time.
    reset_playback();
}

// ---------------------------------------------------------------------------------------------
// Controller

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    // A running step holds references into the controller's states, transitions and hook lists, so
    // the swap waits for the start of the next step_state_machine. The latest request wins, which
    // is why any waiting overrides are dropped too.
    if (stepping_ > 0) {
        pending_controller_ = std::move(controller);
        pending_overrides_ = nullptr;
        return;
    }
    overrides_ = nullptr;
    controller_ = std::move(controller);
    bind_controller();
}

void Animator::set_override_controller(
    std::shared_ptr<const AnimatorOverrideController> overrides) {
    // Null overrides give a null base, which unbinds the controller altogether.
    std::shared_ptr<const AnimatorController> base = overrides ? overrides->base() : nullptr;
    if (stepping_ > 0) {
        pending_controller_ = std::move(base);
        pending_overrides_ = std::move(overrides);
        return;
    }
    overrides_ = std::move(overrides);
    // Makes refresh_clips rebuild its table, and clearing posed_ makes the next update pose with
    // the new clips whatever the pose interval.
    clips_version_ = 0;
    posed_ = false;
    // The same state machine keeps playing; only its clips change.
    if (base == controller_)
        return;
    controller_ = std::move(base);
    bind_controller();
}

// Drops everything indexed by the old controller's states. The next step creates fresh hooks, and
// problems already logged may be logged again for the new controller. Bone slots stay, since they
// depend only on paths below the object.
void Animator::bind_controller() {
    hooks_.clear();
    hooks_created_ = false;
    clips_version_ = 0;
    clips_.clear();
    reported_.clear();
    reset_playback();
}

// Also drops a waiting play request, because its state index belongs to the controller it was
// looked up in. A play call therefore has to come after the new controller is bound.
void Animator::reset_playback() {
    current_ = Playing{};
    fading_ = Playing{};
    fade_elapsed_ = fade_duration_ = 0.0f;
    pending_play_.reset();
    segments_.clear();
    delta_position_ = Vector3(0.0f);
    delta_rotation_ = quat_identity();
    posed_ = false;
    // One entry per controller parameter, at the same index; param() and the transition conditions
    // rely on that.
    params_.assign(controller_ ? controller_->parameters().size() : 0, Param{});
    for (std::size_t i = 0; i < params_.size(); ++i) {
        // The default is stored in all three forms, so the type need not be looked at here: 2.5
        // gives 2.5 as a float, 3 as an integer and true as a bool.
        float v = controller_->parameters()[i].default_value;
        params_[i].f = v;
        params_[i].i = static_cast<int>(std::lround(v));
        params_[i].b = v != 0.0f;
    }
}

// Fills clips_[state][motion] with the clips to play, after overrides. It rebuilds only when the
// version differs; a controller without overrides counts as version 1. Needs a bound controller.
void Animator::refresh_clips() {
    std::uint64_t version = overrides_ ? overrides_->version() : 1;
    if (version == clips_version_)
        return;
    clips_version_ = version;
    const auto& states = controller_->states();
    clips_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s)
        for (const StateMotion& m : states[s].motions)
            clips_[s].push_back(overrides_ ? overrides_->resolve(m.clip) : m.clip);
}

// False once the animator is disabled, since leaving the system resets the slot, or once it is
// marked for destruction. The steps then stop, because disabling has already reset the playback
// state they were working on.
bool Animator::alive() const {
    return system_slot_ >= 0 && !is_destroy_marked();
}

void Animator::report_once(std::string_view kind, std::string_view name) const {
    std::string text = fmt::format("{} '{}'", kind, name);
    // The insertion fails for a text already seen, which keeps a mistake repeated every update to
    // one line in the log until a controller is bound again.
    if (reported_.insert(text).second)
        log::errorf("Animator on {}: {}", game_object().name(), text);
}

bool Animator::layer_ok(int layer) const {
    if (layer == 0)
        return true;
    report_once("no layer", std::to_string(layer));
    return false;
}

const AnimatorState& Animator::state(int index) const {
    return controller_->states()[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------------
// Parameters

const Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type) const {
    // Each failed lookup is reported once and gives null, which the getters turn into false or
    // zero and the setters ignore.
    if (!controller_) {
        report_once("no controller to read parameter", name);
        return nullptr;
    }
    int i = controller_->find_parameter(name);
    if (i < 0) {
        report_once("no parameter", name);
        return nullptr;
    }
    AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
    // A trigger may be read as a bool, to see whether it is still waiting. The writing overload
    // below refuses the same pairing, so triggers change only through the trigger calls.
    bool bool_like =
        type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    if (actual != type && !bool_like) {
        report_once("wrong type for parameter", name);
        return nullptr;
    }
    return &params_[static_cast<std::size_t>(i)];
}

Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, bool writing) {
    const Param* p = std::as_const(*this).param(name, type);
    // The distance from the start of params_ gives back the parameter's index, and with it the
    // declared type.
    if (p && writing && type == AnimatorParameterType::Bool &&
        controller_->parameters()[static_cast<std::size_t>(p - params_.data())].type ==
            AnimatorParameterType::Trigger) {
        report_once("wrong type for parameter", name);
        return nullptr;
    }
    return const_cast<Param*>(p);
}

void Animator::set_bool(std::string_view name, bool value) {
    if (Param* p = param(name, AnimatorParameterType::Bool, true))
        p->b = value;
}

void Animator::set_integer(std::string_view name, int value) {
    if (Param* p = param(name, AnimatorParameterType::Int, true))
        p->i = value;
}

void Animator::set_float(std::string_view name, float value) {
    if (Param* p = param(name, AnimatorParameterType::Float, true)) {
        p->f = value;
        // A later damped call then starts from rest instead of with the speed left over from an
        // earlier one.
        p->velocity = 0.0f;
    }
}

void Animator::set_float(std::string_view name, float value, float damp_time, float delta_time) {
    // The velocity is kept in the parameter between calls, so the value is meant to be moved along
    // by repeated calls, each with its own time step.
    if (Param* p = param(name, AnimatorParameterType::Float, true))
        p->f = smooth_damp(p->f, value, p->velocity, damp_time, delta_time);
}

void Animator::set_trigger(std::string_view name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, true))
        p->b = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, true))
        p->b = false;
}

bool Animator::get_bool(std::string_view name) const {
    const Param* p = param(name, AnimatorParameterType::Bool);
    return p && p->b;
}

int Animator::get_integer(std::string_view name) const {
    const Param* p = param(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

float Animator::get_float(std::string_view name) const {
    const Param* p = param(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

bool Animator::has_parameter(std::string_view name) const {
    return controller_ && controller_->find_parameter(name) >= 0;
}

AnimatorParameterValues Animator::parameter_values() const {
    AnimatorParameterValues out;
    if (!controller_)
        return out;
    const auto& defs = controller_->parameters();
    for (std::size_t i = 0; i < defs.size() && i < params_.size(); ++i) {
        const Param& p = params_[i];
        // Bools and triggers come out as 1 or 0; a trigger no transition has used yet shows as 1.
        float v = defs[i].type == AnimatorParameterType::Float ? p.f
                  : defs[i].type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                               : (p.b ? 1.0f : 0.0f);
        out.entries.push_back({defs[i].name, defs[i].type, v});
    }
    return out;
}

// Converts by the type the controller declares, not by the entry's own, since entries read from
// JSON are all marked Float. An unknown name is reported and skipped, and the rest are still set.
void Animator::set_parameter_values(const AnimatorParameterValues& values) {
    for (const auto& e : values.entries) {
        int i = controller_ ? controller_->find_parameter(e.name) : -1;
        if (i < 0) {
            report_once("no parameter", e.name);
            continue;
        }
        switch (controller_->parameters()[static_cast<std::size_t>(i)].type) {
            case AnimatorParameterType::Bool:
                set_bool(e.name, e.value != 0.0f);
                break;
            case AnimatorParameterType::Trigger:
                // Zero takes back a waiting trigger, so restoring saved values gives the same
                // state either way.
                if (e.value != 0.0f)
                    set_trigger(e.name);
                else
                    reset_trigger(e.name);
                break;
            case AnimatorParameterType::Int:
                set_integer(e.name, static_cast<int>(std::lround(e.value)));
                break;
            case AnimatorParameterType::Float:
                set_float(e.name, e.value);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// States

int Animator::find_state_or_report(std::string_view name, int layer) {
    if (!layer_ok(layer))
        return -1;
    if (!controller_) {
        report_once("no controller to play state", name);
        return -1;
    }
    int s = controller_->find_state(name);
    if (s < 0)
        report_once("no state", name);
    return s;
}

// Only stores a request for the next step_state_machine; a second call before then replaces the
// first. Negative infinity asks for no particular time: the state carries on if it is already
// current and starts at 0 otherwise.
void Animator::play(std::string_view state_name, int layer, float normalized_time) {
    int s = find_state_or_report(state_name, layer);
    if (s < 0)
        return;
    bool keep = std::isinf(normalized_time) && normalized_time < 0.0f;
    pending_play_ = PendingPlay{s, keep ? no_time : normalized_time, 0.0f};
}

// Fading to the state already playing changes nothing, as no start time is given. A negative
// duration counts as 0 and switches at once.
void Animator::cross_fade(std::string_view state_name, float seconds, int layer) {
    int s = find_state_or_report(state_name, layer);
    if (s >= 0)
        pending_play_ = PendingPlay{s, no_time, std::max(seconds, 0.0f)};
}

// Picks at most two neighbouring motions around the blend parameter, with weights that add up to
// 1. Thresholds must ascend. A state without motions gives a count of 0, and a value outside the
// thresholds plays the nearest end motion alone.
Animator::MotionWeights Animator::motion_weights(int s) const {
    MotionWeights w;
    const AnimatorState& st = state(s);
    std::size_t n = st.motions.size();
    if (n == 0)
        return w;
    w.count = 1;
    w.weight[0] = 1.0f;
    if (n == 1 || st.blend_parameter < 0)
        return w;
    float v = params_[static_cast<std::size_t>(st.blend_parameter)].f;
    if (v <= st.motions.front().threshold)
        return w;
    if (v >= st.motions.back().threshold) {
        w.index[0] = static_cast<int>(n) - 1;
        return w;
    }
    std::size_t i = 0;
    while (i + 2 < n && v >= st.motions[i + 1].threshold)
        ++i;
    // With thresholds 0, 2 and 6 and a value of 3, the loop stops at the second motion and u is (3
    // - 2) / (6 - 2) = 0.25, so the second motion weighs 0.75 and the third 0.25.
    float t0 = st.motions[i].threshold, t1 = st.motions[i + 1].threshold;
    float u = t1 > t0 ? (v - t0) / (t1 - t0) : 0.0f;
    w.count = 2;
    w.index[0] = static_cast<int>(i);
    w.index[1] = static_cast<int>(i) + 1;
    w.weight[0] = 1.0f - u;
    w.weight[1] = u;
    return w;
}

float Animator::state_length(int s) const {
    MotionWeights w = motion_weights(s);
    float length = 0.0f, weight = 0.0f;
    for (int k = 0; k < w.count; ++k) {
        const auto& clip =
            clips_[static_cast<std::size_t>(s)][static_cast<std::size_t>(w.index[k])];
        if (clip) {
            length += clip->length() * w.weight[k];
            weight += w.weight[k];
        }
    }
    return weight > 0.0f && length > 0.0f ? length / weight : 1.0f;
}

AnimatorStateInfo Animator::info(const Playing& p) const {
    // clips_ stays empty from binding until the first step, and state_length would index into it.
    if (!controller_ || p.state < 0 || clips_.empty())
        return {};
    const AnimatorState& s = state(p.state);
    return AnimatorStateInfo{s.name,  s.name_hash, s.full_path_hash, p.time, state_length(p.state),
                             s.speed, s.loops()};
}

AnimatorStateInfo Animator::current_state_info(int layer) const {
    if (!layer_ok(layer))
        return {};
    return info(current_);
}

bool Animator::is_in_transition(int layer) const {
    return layer_ok(layer) && fading_.state >= 0;
}

std::string Animator::current_state_name() const {
    return current_.state >= 0 && controller_ ? state(current_.state).name : std::string();
}

float Animator::current_normalized_time() const {
    return current_.state >= 0 ? current_.time : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// State machine

void Animator::advance(Playing& p, float dt) {
    // Times are in passes of the state, not seconds: the whole part counts finished loops. A 0.02
    // second update on a 0.5 second state at speed 1 adds 0.04. Blended clips of different lengths
    // share this time and so stay in phase.
    p.previous = p.time;
    p.time += dt * state(p.state).speed / state_length(p.state);
    // True for the first advance after a switch only. It lets an event or exit time lying exactly
    // on the start count once, though later intervals leave out their starting point.
    p.from_start = p.fresh;
    p.fresh = false;
}

bool Animator::condition_holds(const AnimatorCondition& c) const {
    // An unresolved parameter never holds, which blocks the whole transition.
    if (c.parameter < 0)
        return false;
    const Param& p = params_[static_cast<std::size_t>(c.parameter)];
    AnimatorParameterType type =
        controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
    bool is_int = type == AnimatorParameterType::Int;
    float v = is_int ? static_cast<float>(p.i) : p.f;
    switch (c.mode) {
        case ConditionMode::If:
            return type == AnimatorParameterType::Float ? p.f != 0.0f : is_int ? p.i != 0 : p.b;
        case ConditionMode::IfNot:
            return type == AnimatorParameterType::Float ? p.f == 0.0f : is_int ? p.i == 0 : !p.b;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
        case ConditionMode::Equals:
            // Integers are compared as integers against the rounded threshold; floats must match
            // exactly.
            return is_int ? p.i == static_cast<int>(std::lround(c.threshold)) : v == c.threshold;
        case ConditionMode::NotEqual:
            return is_int ? p.i != static_cast<int>(std::lround(c.threshold)) : v != c.threshold;
    }
    return false;
}

bool Animator::exit_reached(const AnimatorTransition& t) const {
    const Playing& p = current_;
    float e = t.exit_time;
    // Compared with the total time since the start, so an exit time of 2.5 is reached halfway
    // through the third pass and stays reached.
    if (e >= 1.0f || !state(p.state).loops())
        return p.time >= e;
    // Below 1 on a loop: met when this update passes e, e + 1, e + 2, ...
    float k = p.from_start ? std::ceil(p.previous - e) : std::floor(p.previous - e) + 1.0f;
    // With e at 0.75 and an update from 1.7 to 1.8, k is floor(0.95) + 1 = 1 and 1.75 has been
    // passed. The next update starts at 1.8, so k is 2, and 2.75 is not due until the following
    // pass.
    return e + std::max(k, 0.0f) <= p.time;
}

const AnimatorTransition* Animator::find_transition() const {
    // Any-state transitions are tried before the state's own, each in list order, and the first
    // that fits wins. The pointer returned leads into the controller, which stays in place while
    // stepping_ is raised.
    const auto& all = controller_->transitions();
    auto pick = [&](const std::vector<int>& list, bool from_any) -> const AnimatorTransition* {
        for (int index : list) {
            const AnimatorTransition& t = all[static_cast<std::size_t>(index)];
            // Without the self check, an any-state transition whose condition stays true would
            // restart its own target on every update.
            if (t.to < 0 || (from_any && t.to == current_.state && !t.can_transition_to_self))
                continue;
            if (t.has_exit_time && !exit_reached(t))
                continue;
            // An empty condition list counts as met, so such a transition depends on its exit time
            // alone, or is taken at once if it has none.
            if (std::all_of(t.conditions.begin(), t.conditions.end(),
                            [&](const AnimatorCondition& c) { return condition_holds(c); }))
                return &t;
        }
        return nullptr;
    };
    if (const AnimatorTransition* t = pick(controller_->any_state_transitions(), true))
        return t;
    return pick(state(current_.state).transitions, false);
}

// Returns false when a hook has disabled or destroyed the animator; the caller must then return
// without touching playback state. Neither the hook list nor the controller can be replaced
// meanwhile, because stepping_ is raised.
bool Animator::call_hooks(int s, const Playing& p, int which) {
    if (static_cast<std::size_t>(s) >= hooks_.size() || hooks_[static_cast<std::size_t>(s)].empty())
        return true;
    // Taken once, so all hooks of the state see the same values even if one of them changes a
    // parameter.
    const AnimatorStateInfo i = info(p);
    auto& list = hooks_[static_cast<std::size_t>(s)];
    for (std::size_t k = 0; k < list.size(); ++k) {
        AnimatorStateHook& h = *list[k];
        guarded(*this, "animator state hook", [&] {
            if (which == call_enter)
                h.on_state_enter(*this, i, 0);
            else if (which == call_update)
                h.on_state_update(*this, i, 0);
            else
                h.on_state_exit(*this, i, 0);
        });
        if (!alive())
            return false;
    }
    return true;
}

bool Animator::switch_to(int s, float normalized_time, float fade) {
    // Copied because current_ is overwritten before the exit hooks run, and they are told about
    // the state as it was left. Only one state can fade out, so a switch during a fade drops the
    // older one.
    Playing old = current_;
    if (fade > 0.0f && old.state >= 0) {
        fading_ = old;
        fade_elapsed_ = 0.0f;
        fade_duration_ = fade;
    } else {
        fading_ = Playing{};
    }
    // Time and previous time both begin at the start point, so the first advance covers only what
    // is played from here. The new state is already current while the exit hooks of the old one
    // run.
    current_ = Playing{s, normalized_time, normalized_time, true, true};
    // The state left hears of it before the state entered.
    if (old.state >= 0 && !call_hooks(old.state, old, call_exit))
        return false;
    return call_hooks(s, current_, call_enter);
}

bool Animator::fire_events(const Playing& p) {
    MotionWeights w = motion_weights(p.state);
    if (w.count == 0)
        return true;
    // Only the heavier motion sends events; otherwise a walk and a run blended together could both
    // send their footsteps. A tie goes to the lower motion.
    int heaviest = w.count == 2 && w.weight[1] > w.weight[0] ? w.index[1] : w.index[0];
    const auto& clip =
        clips_[static_cast<std::size_t>(p.state)][static_cast<std::size_t>(heaviest)];
    // Playing backwards sends no events.
    if (!clip || clip->events().empty() || p.time < p.previous)
        return true;
    float len = clip->length();
    float c0 = p.previous * len, c1 = p.time * len;
    // The interval leaves out its start and includes its end, so an event on the border of two
    // updates is sent once, by the earlier one.
    auto passed = [&](float t) { return (t > c0 || (p.from_start && t >= c0)) && t <= c1; };
    auto send = [&](const AnimationEvent& ev) {
        game_object().send_message(ev.function, ev.argument, true);
        return alive();
    };
    if (!state(p.state).loops()) {
        // After the end both times clamp to the length, which leaves an empty interval, so an
        // event placed exactly at the end is not sent again.
        c0 = std::clamp(c0, 0.0f, len);
        c1 = std::clamp(c1, 0.0f, len);
        for (const AnimationEvent& ev : clip->events())
            if (passed(ev.time) && !send(ev))
                return false;
        return true;
    }
    // Covers each pass the update touches. For a 2 second clip going from 1.8 to 2.2, pass 0 sends
    // an event at 1.9 and pass 1 sends one at 0.1, which lies at 2.1 in total time.
    float first = std::floor(c0 / len), last = std::floor(c1 / len);
    last = std::min(last, first + max_loops_per_update);
    for (float k = first; k <= last; k += 1.0f) {
        for (const AnimationEvent& ev : clip->events()) {
            float t = k * len + ev.time;
            if (passed(t) && !send(ev))
                return false;
        }
    }
    return true;
}

void Animator::step_state_machine(float dt) {
    // A held null controller is a real request to unbind, so the test is for a request, not for a
    // controller. stepping_ is not raised yet, so the setters below act at once.
    if (pending_controller_) {
        std::shared_ptr<const AnimatorController> c = std::move(*pending_controller_);
        std::shared_ptr<const AnimatorOverrideController> o = std::move(pending_overrides_);
        pending_controller_.reset();
        if (o)
            set_override_controller(std::move(o));
        else
            set_controller(std::move(c));
    }
    if (!controller_ || controller_->states().empty())
        return;
    refresh_clips();
    ++stepping_;
    // Lowers the depth on each way out, including early returns and exceptions; if it stayed
    // raised, controller swaps would be put off forever.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{stepping_};

    // Hooks are made at the first step after binding, before any state is entered, so on_created
    // comes before the first on_state_enter.
    if (!hooks_created_) {
        hooks_created_ = true;
        const auto& states = controller_->states();
        hooks_.clear();
        hooks_.resize(states.size());
        for (std::size_t s = 0; s < states.size(); ++s)
            for (const StateHookFactory& make : states[s].hooks)
                if (auto h = make())
                    hooks_[s].push_back(std::move(h));
        for (auto& list : hooks_)
            for (auto& h : list) {
                guarded(*this, "animator state hook", [&] { h->on_created(*this); });
                if (!alive())
                    return;
            }
    }

    if (pending_play_) {
        PendingPlay p = *pending_play_;
        // Cleared before switching, so that a play call made by an exit or enter hook survives as
        // the request for the next update.
        pending_play_.reset();
        bool keep = std::isnan(p.normalized_time) && p.state == current_.state;
        if (!keep &&
            !switch_to(p.state, std::isnan(p.normalized_time) ? 0.0f : p.normalized_time, p.fade))
            return;
    } else if (current_.state < 0) {
        // Nothing has played yet, so the default state is entered and then advanced in this same
        // update.
        if (!switch_to(controller_->default_state(), 0.0f, 0.0f))
            return;
    }

    float rate = dt * speed_;
    segments_.clear();
    advance(current_, rate);
    float weight = 1.0f;
    if (fading_.state >= 0) {
        advance(fading_, rate);
        // A negative speed plays the clips backwards, but the fade must still run to its end.
        fade_elapsed_ += std::abs(rate);
        weight = std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f);
        // Recorded before the finished fade is dropped, so the fading state's last stretch still
        // adds its root motion. After 0.05 of a 0.25 second fade the weights are 0.8 here and 0.2
        // for the current state.
        segments_.push_back(Segment{fading_.state, fading_.previous, fading_.time, 1.0f - weight});
        if (fade_elapsed_ >= fade_duration_)
            fading_ = Playing{};
    }
    segments_.push_back(Segment{current_.state, current_.previous, current_.time, weight});

    if (!fire_events(current_))
        return;
    // Looked up after the events, so a parameter set by an event can start a transition in the
    // same update. The segments are already recorded, so this update's root motion still belongs
    // to the state being left.
    if (const AnimatorTransition* t = find_transition()) {
        // Only the transition taken uses up its triggers. They are cleared before the hooks run,
        // so a trigger set again by a hook is kept.
        for (const AnimatorCondition& c : t->conditions)
            if (c.parameter >= 0 &&
                controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                params_[static_cast<std::size_t>(c.parameter)].b = false;
        if (!switch_to(t->to, t->offset, t->duration))
            return;
    }
    // Goes to whichever state is now current, so a state just entered gets its enter and update
    // calls in the same update.
    call_hooks(current_.state, current_, call_update);
}

// ---------------------------------------------------------------------------------------------
// Pose and root motion

int Animator::bone_slot(const std::string& path) {
    // Slots are shared by path, so clips that animate the same bone add into the same sum. bones_
    // and pose_ must grow together, as one slot indexes both.
    auto [it, added] = bone_slots_.try_emplace(path, static_cast<int>(bones_.size()));
    if (added) {
        bones_.push_back(Bone{path, {}, false});
        pose_.emplace_back();
    }
    return it->second;
}

Transform* Animator::bone(int slot) {
    // The transform is looked up when first needed and kept while it exists; once it is gone the
    // path is searched again. A missing bone is logged once, and again only if it was found in
    // between.
    Bone& b = bones_[static_cast<std::size_t>(slot)];
    if (Transform* t = b.ref.get())
        return t;
    Transform* t = transform().find(b.path);
    if (t) {
        b.ref = t;
        b.reported = false;
    } else if (!b.reported) {
        b.reported = true;
        log::errorf("Animator on {}: no bone '{}'", game_object().name(), b.path);
    }
    return t;
}

// Needed when other objects take over the bone paths, because a cached transform is used for as
// long as it exists. Clip bindings and IK slots hold slot numbers, so they must be dropped along
// with the bones.
void Animator::rebind() {
    bones_.clear();
    bone_slots_.clear();
    bindings_.clear();
    pose_.clear();
    touched_.clear();
    posed_ = false;
    for (IkSlot& ik : ik_)
        ik.slot = -1;
}

// Maps each track of the clip to a bone slot, in track order, once per clip. The reference lasts
// only until another clip is bound, since the vector may then move.
const Animator::ClipBinding& Animator::binding(const std::shared_ptr<const AnimationClip>& clip) {
    for (const ClipBinding& b : bindings_)
        if (b.clip == clip)
            return b;
    ClipBinding b{clip, {}};
    for (const BoneTrack& t : clip->tracks())
        b.slots.push_back(bone_slot(t.path));
    bindings_.push_back(std::move(b));
    return bindings_.back();
}

void Animator::sample_state(const Playing& p, float weight) {
    if (weight <= 0.0f)
        return;
    MotionWeights w = motion_weights(p.state);
    bool loops = state(p.state).loops();
    for (int k = 0; k < w.count; ++k) {
        const auto& clip =
            clips_[static_cast<std::size_t>(p.state)][static_cast<std::size_t>(w.index[k])];
        float mw = weight * w.weight[k];
        if (!clip || mw <= 0.0f)
            continue;
        float len = clip->length();
        float t = p.time * len;
        // At time 1.25 a 2 second clip is at 2.5 seconds, which reads 0.5 on a loop and holds the
        // last pose at 2 otherwise.
        t = loops ? repeat(t, len) : std::clamp(t, 0.0f, len);
        const ClipBinding& b = binding(clip);
        const auto& tracks = clip->tracks();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            int slot = b.slots[i];
            PoseSum& sum = pose_[static_cast<std::size_t>(slot)];
            // A slot without weight is new to this pose. The list lets apply_pose visit and reset
            // only the bones that were animated.
            if (sum.position_weight == 0.0f && sum.rotation_weight == 0.0f &&
                sum.scale_weight == 0.0f)
                touched_.push_back(slot);
            // Position, rotation and scale gather separate weights, since a clip may have keys for
            // only some of them.
            if (!tracks[i].position.empty()) {
                sum.position += AnimationClip::sample(tracks[i].position, t) * mw;
                sum.position_weight += mw;
            }
            if (!tracks[i].rotation.empty()) {
                sum.rotation +=
                    aligned(AnimationClip::sample(tracks[i].rotation, t), sum.rotation) * mw;
                sum.rotation_weight += mw;
            }
            if (!tracks[i].scale.empty()) {
                sum.scale += AnimationClip::sample(tracks[i].scale, t) * mw;
                sum.scale_weight += mw;
            }
        }
    }
}

RootDelta Animator::motion_delta(const Segment& s, int motion) const {
    const auto& clip = clips_[static_cast<std::size_t>(s.state)][static_cast<std::size_t>(motion)];
    if (!clip || !clip->has_root_motion())
        return {};
    // A state that does not loop is clamped to its clip, so it stops moving the object once it has
    // ended.
    float len = clip->length();
    float c0 = s.from * len, c1 = s.to * len;
    if (!state(s.state).loops())
        return clip->root_delta(std::clamp(c0, 0.0f, len), std::clamp(c1, 0.0f, len));
    float k0 = std::floor(c0 / len), k1 = std::floor(c1 / len);
    if (k0 == k1)
        return clip->root_delta(c0 - k0 * len, c1 - k0 * len);
    // Across the loop's end: to the end of this pass, whole passes, then into the last one.
    bool forward = c1 > c0;
    float pass_end = forward ? len : 0.0f, pass_start = forward ? 0.0f : len;
    RootDelta d = clip->root_delta(c0 - k0 * len, pass_end);
    RootDelta whole = clip->root_delta(pass_start, pass_end);
    // For a 2 second clip going from 1.5 to 4.5, the parts are 1.5 to 2, one whole pass, then 0 to
    // 0.5. Playing backwards swaps the ends of the pass.
    int passes = std::min(static_cast<int>(std::abs(k1 - k0)) - 1, max_loops_per_update);
    for (int i = 0; i < passes; ++i)
        d = d.then(whole);
    return d.then(clip->root_delta(pass_start, c1 - k1 * len));
}

namespace {

// Calls the hook on each enabled behaviour of the object that has it, and returns whether there
// was one.
template <class Fn>
bool call_receivers(Animator& a, std::uint8_t hook, const char* what, Fn&& fn) {
    bool any = false;
    if (!a.game_object().may_have_hook(hook))
        return any;
    const auto& comps = a.game_object().components();
    // By index: a hook may add components.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->has_hook(hook) || b->is_destroy_marked() || !b->is_active_and_enabled())
            continue;
        // Set before the call, so a receiver that throws still counts as having taken the job
        // over.
        any = true;
        guarded(a, what, [&] { fn(*b); });
    }
    return any;
}

}  // namespace

void Animator::set_pose_interval(int updates) {
    pose_interval_ = std::max(updates, 1);
}

// Adding the animator's turn spreads the work: with an interval of 4, turns 0 to 3 pose in four
// different updates. An animator not yet posed does not wait for its turn.
bool Animator::pose_due(std::uint64_t update) const {
    return !posed_ || pose_interval_ <= 1 ||
           (update + pose_turn_) % static_cast<std::uint64_t>(pose_interval_) == 0;
}

void Animator::step_pose_and_root_motion(bool pose) {
    delta_position_ = Vector3(0.0f);
    delta_rotation_ = quat_identity();
    if (!controller_ || current_.state < 0 || clips_.empty()) {
        segments_.clear();
        return;
    }
    // Overrides may have changed since the state machine phase, and both calls below read clips_.
    refresh_clips();
    if (pose)
        apply_pose();
    // Runs even when the pose is skipped, so the object moves smoothly at any pose interval.
    apply_root_motion_segments();
}

void Animator::apply_pose() {
    posed_ = true;
    // Right after a switch with a fade nothing has elapsed, so the weight is 0 and the pose is
    // still wholly that of the old state.
    float weight = fading_.state >= 0 && fade_duration_ > 0.0f
                       ? std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f)
                       : 1.0f;
    touched_.clear();
    sample_state(current_, weight);
    if (fading_.state >= 0)
        sample_state(fading_, 1.0f - weight);
    for (int slot : touched_) {
        PoseSum& sum = pose_[static_cast<std::size_t>(slot)];
        if (Transform* t = bone(slot)) {
            // Dividing by the gathered weight keeps a bone that only one of the clips animates
            // from being pulled towards zero. A key at x = 2 with weight 0.25 sums to 0.5 and
            // comes out as 2 again.
            if (sum.position_weight > 0.0f)
                t->set_local_position(sum.position / sum.position_weight);
            if (sum.rotation_weight > 0.0f)
                t->set_local_rotation(from_sum(sum.rotation));
            if (sum.scale_weight > 0.0f)
                t->set_local_scale(sum.scale / sum.scale_weight);
        }
        // Reset even when the bone is missing, since sample_state starts from zero sums and tells
        // new slots by their zero weights.
        sum = PoseSum{};
    }
}

void Animator::apply_root_motion_segments() {
    Vector3 position(0.0f);
    Vector4 rotation(0.0f);
    for (const Segment& s : segments_) {
        MotionWeights w = motion_weights(s.state);
        for (int k = 0; k < w.count; ++k) {
            RootDelta d = motion_delta(s, w.index[k]);
            float mw = s.weight * w.weight[k];
            // Not divided by weight, unlike the pose: a clip without root motion counts as
            // standing still. A step of 0.4 at weight 0.25 blended with an idle clip moves the
            // object 0.1.
            position += d.position * mw;
            rotation += aligned(d.rotation, rotation) * mw;
        }
    }
    segments_.clear();
    // The position is turned from the object's own frame into world space, while the rotation
    // stays relative to the object and is multiplied on the right below. Both are set even when
    // root motion is not applied.
    delta_position_ = transform().transform_vector(position);
    delta_rotation_ = from_sum(rotation);
    if (!apply_root_motion_)
        return;
    // If any behaviour takes on_animator_move, moving the object is left to it entirely.
    bool handed = call_receivers(*this, hook_animator_move, "on_animator_move",
                                 [](Behaviour& b) { b.on_animator_move(); });
    if (!handed && (position != Vector3(0.0f) || delta_rotation_ != quat_identity())) {
        Transform& t = transform();
        t.set_position_and_rotation(t.position() + delta_position_, t.rotation() * delta_rotation_);
    }
}

// ---------------------------------------------------------------------------------------------
// IK

void Animator::set_ik_bone(AvatarIKGoal goal, std::string_view end_bone_path) {
    IkSlot& ik = ik_[static_cast<std::size_t>(goal)];
    ik.path = std::string(end_bone_path);
    // The bone is looked up again at the next solve.
    ik.slot = -1;
    ik.reported = false;
}

void Animator::set_ik_position(AvatarIKGoal goal, const Vector3& position) {
    ik_[static_cast<std::size_t>(goal)].goal.position = position;
}
void Animator::set_ik_rotation(AvatarIKGoal goal, const Quaternion& rotation) {
    ik_[static_cast<std::size_t>(goal)].goal.rotation = rotation;
}
void Animator::set_ik_position_weight(AvatarIKGoal goal, float weight) {
    // Weights are held within 0 and 1; a goal with both weights at 0 is skipped by step_ik.
    ik_[static_cast<std::size_t>(goal)].goal.position_weight = clamp01(weight);
}
void Animator::set_ik_rotation_weight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<std::size_t>(goal)].goal.rotation_weight = clamp01(weight);
}
Vector3 Animator::get_ik_position(AvatarIKGoal goal) const {
    return ik_[static_cast<std::size_t>(goal)].goal.position;
}
Quaternion Animator::get_ik_rotation(AvatarIKGoal goal) const {
    return ik_[static_cast<std::size_t>(goal)].goal.rotation;
}
float Animator::get_ik_position_weight(AvatarIKGoal goal) const {
    return ik_[static_cast<std::size_t>(goal)].goal.position_weight;
}
float Animator::get_ik_rotation_weight(AvatarIKGoal goal) const {
    return ik_[static_cast<std::size_t>(goal)].goal.rotation_weight;
}

void Animator::step_ik(bool pose) {
    // The solver bends the limb from the pose just written, so without a new pose it would start
    // from its own last result. A hook may also have disabled the animator since the pose.
    if (!pose || !controller_ || current_.state < 0 || !alive())
        return;
    // Comes before the solving, so goals set by the hook take effect in this update. Goals and
    // weights keep their values until they are set again.
    call_receivers(*this, hook_animator_ik, "on_animator_ik",
                   [](Behaviour& b) { b.on_animator_ik(0); });
    for (std::size_t g = 0; g < ik_.size(); ++g) {
        IkSlot& ik = ik_[g];
        if (ik.goal.position_weight <= 0.0f && ik.goal.rotation_weight <= 0.0f)
            continue;
        if (ik.path.empty()) {
            report_once("no bone set for IK goal", goal_names[g]);
            continue;
        }
        if (ik.slot < 0)
            ik.slot = bone_slot(ik.path);
        Transform* end = bone(ik.slot);
        // The chain is the named bone and the two parents above it, as with a foot, its shin and
        // its thigh.
        Transform* middle = end ? end->parent() : nullptr;
        Transform* upper = middle ? middle->parent() : nullptr;
        if (!upper) {
            // A missing end bone has already been logged by bone(), so only a chain without enough
            // parents is reported here.
            if (end)
                report_once("IK chain too short for goal", goal_names[g]);
            continue;
        }
        solve_two_bone_ik(*upper, *middle, *end, ik.goal);
    }
}

}  // namespace eng
