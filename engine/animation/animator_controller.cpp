/*
 * Builds a controller by appending parameters, states and transitions, turning names into indices
 * at the moment each piece is added, so a name has to be declared before something refers to it.
 * The chained setters on transitions and the JSON reader both end in the same add functions, so
 * both routes get the same checks. Two kinds of failure are kept apart: an unknown name is logged
 * and building goes on, while a malformed JSON document fills the error string and yields no
 * controller. States and transitions sit in deques, which is why the references handed out stay
 * valid while more are appended.
 */
#include "engine/animation/animator_controller.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/class_info.hpp"
#include "engine/platform/log.hpp"

namespace eng {

// The name is resolved once, here, so the parameter must already exist in the owning controller. A
// transition that no controller created has no owner and gets index -1 for whatever name it is
// given.
AnimatorTransition& AnimatorTransition::when(std::string_view parameter, ConditionMode mode,
                                             float threshold) {
    int index = owner_ ? owner_->resolve_parameter(parameter, "a transition condition") : -1;
    // The condition is added even when the name was not found. Dropping it would loosen the
    // transition, since the remaining conditions alone could then let it be taken.
    conditions.push_back(AnimatorCondition{index, mode, threshold});
    return *this;
}

// Also switches the exit time on, so the transition then waits for it in addition to its
// conditions. Negative values become 0; values above 1 are kept.
AnimatorTransition& AnimatorTransition::exit_at(float normalized_time) {
    has_exit_time = true;
    exit_time = std::max(normalized_time, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::blend(float seconds) {
    duration = std::max(seconds, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::starting_at(float normalized_time) {
    offset = std::max(normalized_time, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::to_self(bool allowed) {
    can_transition_to_self = allowed;
    return *this;
}

// Tests whether the setting is present, not whether it is true: an explicit false returns false
// here and does not fall back to the clip. Without a setting the first motion decides, which in a
// blend state is the one with the lowest threshold. A state without motions does not loop.
bool AnimatorState::loops() const {
    if (loop)
        return *loop;
    return !motions.empty() && motions.front().clip && motions.front().clip->loop();
}

// An empty factory is ignored, so what the list holds can be called without a check.
AnimatorState& AnimatorState::add_hook(StateHookFactory factory) {
    if (factory)
        hooks.push_back(std::move(factory));
    return *this;
}

AnimatorController::AnimatorController(std::string name, std::string layer_name)
    : name_(std::move(name)), layer_name_(std::move(layer_name)) {}

int AnimatorController::add_parameter(std::string_view name, AnimatorParameterType type,
                                      float default_value) {
    // A second declaration keeps the first one's type and default value and returns its index, so
    // indices already stored in conditions and blend states stay correct.
    if (int existing = find_parameter(name); existing >= 0) {
        log::errorf("Animator controller {}: parameter '{}' is declared twice", name_, name);
        return existing;
    }
    parameters_.push_back(
        AnimatorParameter{std::string(name), name_hash(name), type, default_value});
    return static_cast<int>(parameters_.size()) - 1;
}

// A duplicate is still appended and returned, so the caller can go on configuring it, but lookups
// by name keep finding the earlier state. The reference survives later additions.
AnimatorState& AnimatorController::add_state(std::string_view name,
                                             std::shared_ptr<const AnimationClip> clip) {
    if (find_state(name) >= 0)
        log::errorf("Animator controller {}: state '{}' is declared twice; the first one is used",
                    name_, name);
    AnimatorState& s = states_.emplace_back();
    s.name = std::string(name);
    // With layer "Base Layer" and state "Run" the full path is "Base Layer.Run"; both spellings
    // are hashed so that either finds the state.
    s.full_path = layer_name_ + "." + s.name;
    s.name_hash = name_hash(s.name);
    s.full_path_hash = name_hash(s.full_path);
    // A null clip is not stored, which leaves the state with no motions instead of one that has to
    // be checked for null.
    if (clip)
        s.motions.push_back(StateMotion{std::move(clip), 0.0f});
    // Only the first state passes this test, as the index is negative only while there are no
    // states.
    if (default_state_ < 0)
        default_state_ = 0;
    return s;
}

AnimatorState& AnimatorController::add_blend_state(std::string_view name,
                                                   std::string_view parameter,
                                                   std::vector<StateMotion> motions) {
    int param = resolve_parameter(parameter, "blend state " + std::string(name));
    // A parameter of the wrong type is treated like an unknown one: the state is still added with
    // its motions, but its blend parameter stays -1.
    if (param >= 0 &&
        parameters_[static_cast<std::size_t>(param)].type != AnimatorParameterType::Float) {
        log::errorf("Animator controller {}: blend state {} needs a float parameter, '{}' is not",
                    name_, name, parameter);
        param = -1;
    }
    AnimatorState& s = add_state(name);
    // Motions whose clip was not found are dropped, so the blend runs over the remaining ones.
    std::erase_if(motions, [](const StateMotion& m) { return !m.clip; });
    // Keeps the ascending order that blending relies on: thresholds 4, 0, 2 are stored as 0, 2, 4.
    // The sort is stable, so motions with equal thresholds stay in the order they were given.
    std::stable_sort(
        motions.begin(), motions.end(),
        [](const StateMotion& a, const StateMotion& b) { return a.threshold < b.threshold; });
    s.motions = std::move(motions);
    s.blend_parameter = param;
    return s;
}

// Stores the transition and files its index under its source: the any-state list or the source
// state's own list. Each list therefore keeps the order of creation. A target of -1 is filed as
// well.
AnimatorTransition& AnimatorController::push_transition(int from, int to) {
    AnimatorTransition& t = transitions_.emplace_back();
    // Lets later calls to when() look up parameters in this controller.
    t.owner_ = this;
    t.from = from;
    t.to = to;
    int index = static_cast<int>(transitions_.size()) - 1;
    if (from == AnimatorTransition::any_state)
        any_state_transitions_.push_back(index);
    else if (from >= 0)
        states_[static_cast<std::size_t>(from)].transitions.push_back(index);
    return t;
}

AnimatorTransition& AnimatorController::add_transition(std::string_view from, std::string_view to) {
    int f = find_state(from);
    int t = find_state(to);
    if (f < 0)
        log::errorf("Animator controller {}: transition from unknown state '{}'", name_, from);
    if (t < 0)
        log::errorf("Animator controller {}: transition to unknown state '{}'", name_, to);
    // An unknown source leaves the transition unattached (from -2), so it is never evaluated.
    return push_transition(f < 0 ? -2 : f, t);
}

AnimatorTransition& AnimatorController::add_any_state_transition(std::string_view to) {
    int t = find_state(to);
    if (t < 0)
        log::errorf("Animator controller {}: transition to unknown state '{}'", name_, to);
    return push_transition(AnimatorTransition::any_state, t);
}

// An unknown name leaves the previous default in place. The state must have been added before this
// call.
void AnimatorController::set_default_state(std::string_view name) {
    int s = find_state(name);
    if (s < 0) {
        log::errorf("Animator controller {}: default state '{}' does not exist", name_, name);
        return;
    }
    default_state_ = s;
}

// Compares hashes only, against the state's own name and its full path. The scan runs from the
// front, which is what makes the first of two equally named states win.
int AnimatorController::find_state(std::string_view name) const {
    std::uint64_t h = name_hash(name);
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name_hash == h || states_[i].full_path_hash == h)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::find_parameter(std::string_view name) const {
    return find_parameter(name_hash(name));
}

int AnimatorController::find_parameter(std::uint64_t hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

// Lookup for authored references: the same result as find_parameter, plus a log line in which
// `user` says what held the bad name.
int AnimatorController::resolve_parameter(std::string_view name, std::string_view user) const {
    int p = find_parameter(name);
    if (p < 0)
        log::errorf("Animator controller {}: {} names unknown parameter '{}'", name_, user, name);
    return p;
}

bool AnimatorController::has_clip(std::string_view clip_name) const {
    for (const AnimatorState& s : states_)
        for (const StateMotion& m : s.motions)
            if (m.clip && m.clip->name() == clip_name)
                return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// JSON form

namespace {

using nlohmann::json;

// Reads an optional member of the given kind; a present member of another kind is an error.
template <class T>
bool read_optional(const json& obj, const char* key, T& out, std::string& error) {
    auto it = obj.find(key);
    // A missing key leaves `out` untouched, so the value the caller initialised it with serves as
    // the default.
    if (it == obj.end())
        return true;
    bool fits;
    // JSON booleans do not count as numbers, so true is rejected for a float member, and an
    // explicit null is rejected for all three kinds.
    if constexpr (std::is_same_v<T, bool>)
        fits = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = it->is_string();
    else
        fits = it->is_number();
    if (!fits) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    out = it->get<T>();
    return true;
}

bool read_required_name(const json& obj, const char* key, std::string& out, std::string& error) {
    // The order matters: the object check comes first because indexing by key needs an object, and
    // contains() comes before the indexing because a const object must not be indexed with a
    // missing key. Callers rely on this too, as success proves that `obj` is an object.
    if (!obj.is_object() || !obj.contains(key) || !obj[key].is_string()) {
        error = std::string("an entry lacks its \"") + key + "\"";
        return false;
    }
    out = obj[key].get<std::string>();
    return true;
}

std::optional<AnimatorParameterType> parameter_type(std::string_view text) {
    if (text == "float")
        return AnimatorParameterType::Float;
    if (text == "int")
        return AnimatorParameterType::Int;
    if (text == "bool")
        return AnimatorParameterType::Bool;
    if (text == "trigger")
        return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// Matches the exact lower-case spelling; other text gives no value, which the caller reports as an
// error.
std::optional<ConditionMode> condition_mode(std::string_view text) {
    static const std::pair<std::string_view, ConditionMode> modes[] = {
        {"if", ConditionMode::If},           {"if_not", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"not_equal", ConditionMode::NotEqual}};
    for (const auto& [name, mode] : modes)
        if (name == text)
            return mode;
    return std::nullopt;
}

// An unknown name, or a library entry holding null, is logged and gives null, which does not stop
// the load: a plain state then ends up without motions and a blend state loses that one motion.
std::shared_ptr<const AnimationClip> lookup_clip(const AnimatorController& c,
                                                 const ClipLibrary& clips,
                                                 const std::string& clip_name,
                                                 const std::string& state) {
    auto it = clips.find(clip_name);
    if (it != clips.end() && it->second)
        return it->second;
    log::errorf("Animator controller {}: state {} uses unknown clip '{}'", c.name(), state,
                clip_name);
    return nullptr;
}

bool read_parameters(const json& j, AnimatorController& c, std::string& error) {
    if (!j.is_array()) {
        error = "\"parameters\" must be an array";
        return false;
    }
    for (const json& p : j) {
        std::string name, type_text;
        float value = 0.0f;
        if (!read_required_name(p, "name", name, error) ||
            !read_required_name(p, "type", type_text, error))
            return false;
        auto type = parameter_type(type_text);
        if (!type) {
            error = "parameter " + name + " has unknown type '" + type_text + "'";
            return false;
        }
        if (auto it = p.find("default"); it != p.end()) {
            if (!it->is_number() && !it->is_boolean()) {
                error = "parameter " + name + ": \"default\" must be a number or a boolean";
                return false;
            }
            // A boolean default becomes 1 or 0, since defaults are stored as floats for all types;
            // "default": true on a trigger is stored as 1.0.
            value = it->is_boolean() ? (it->get<bool>() ? 1.0f : 0.0f) : it->get<float>();
        }
        c.add_parameter(name, *type, value);
    }
    return true;
}

// The state joins the controller before its loop and hook settings are checked. A failure there
// leaves it half configured, which does no harm because from_json then discards the whole
// controller.
bool read_state(const json& s, AnimatorController& c, const ClipLibrary& clips,
                std::string& error) {
    std::string name, clip_name;
    float speed = 1.0f;
    if (!read_required_name(s, "name", name, error) ||
        !read_optional(s, "clip", clip_name, error) || !read_optional(s, "speed", speed, error))
        return false;
    AnimatorState* state = nullptr;
    // When "blend" is present it decides the state's motions, and a "clip" beside it is only
    // checked for its type.
    if (auto b = s.find("blend"); b != s.end()) {
        std::string parameter;
        if (!read_required_name(*b, "parameter", parameter, error))
            return false;
        if (!b->contains("motions") || !(*b)["motions"].is_array()) {
            error = "blend state " + name + " needs a \"motions\" array";
            return false;
        }
        std::vector<StateMotion> motions;
        for (const json& m : (*b)["motions"]) {
            std::string motion_clip;
            float threshold = 0.0f;
            if (!read_required_name(m, "clip", motion_clip, error) ||
                !read_optional(m, "threshold", threshold, error))
                return false;
            motions.push_back(StateMotion{lookup_clip(c, clips, motion_clip, name), threshold});
        }
        state = &c.add_blend_state(name, parameter, std::move(motions));
    } else {
        // The empty check keeps a state without a "clip" from being logged as using an unknown
        // clip; having none is allowed.
        state = &c.add_state(name,
                             clip_name.empty() ? nullptr : lookup_clip(c, clips, clip_name, name));
    }
    state->speed = speed;
    if (auto it = s.find("loop"); it != s.end()) {
        if (!it->is_boolean()) {
            error = "state " + name + ": \"loop\" must be true or false";
            return false;
        }
        state->loop = it->get<bool>();
    }
    if (auto it = s.find("hooks"); it != s.end()) {
        if (!it->is_array()) {
            error = "state " + name + ": \"hooks\" must be an array of names";
            return false;
        }
        for (const json& h : *it) {
            if (!h.is_string()) {
                error = "state " + name + ": \"hooks\" must be an array of names";
                return false;
            }
            // An unregistered hook name is only logged, so the state loads with its other hooks.
            if (const StateHookFactory* f = find_state_hook(h.get<std::string>()))
                state->add_hook(*f);
            else
                log::errorf("Animator controller {}: state {} uses unknown hook '{}'", c.name(),
                            name, h.get<std::string>());
        }
    }
    return true;
}

bool read_transition(const json& t, AnimatorController& c, std::string& error) {
    std::string from, to;
    // The -1 stands for "no exit time given". A negative number in the document therefore means
    // the same, while 0 does set an exit time.
    float exit_time = -1.0f, duration = 0.0f, offset = 0.0f;
    bool to_self = false;
    if (!read_required_name(t, "from", from, error) || !read_required_name(t, "to", to, error) ||
        !read_optional(t, "exit_time", exit_time, error) ||
        !read_optional(t, "duration", duration, error) ||
        !read_optional(t, "offset", offset, error) ||
        !read_optional(t, "can_transition_to_self", to_self, error))
        return false;
    AnimatorTransition& tr =
        from == "*" ? c.add_any_state_transition(to) : c.add_transition(from, to);
    if (exit_time >= 0.0f)
        tr.exit_at(exit_time);
    tr.blend(duration).starting_at(offset).to_self(to_self);
    if (auto it = t.find("conditions"); it != t.end()) {
        if (!it->is_array()) {
            error = "transition " + from + " -> " + to + ": \"conditions\" must be an array";
            return false;
        }
        for (const json& cond : *it) {
            // A condition without a "mode" is an "if", so naming the parameter is enough for a
            // plain bool or trigger test.
            std::string parameter, mode_text = "if";
            float threshold = 0.0f;
            if (!read_required_name(cond, "parameter", parameter, error) ||
                !read_optional(cond, "mode", mode_text, error) ||
                !read_optional(cond, "threshold", threshold, error))
                return false;
            auto mode = condition_mode(mode_text);
            if (!mode) {
                error = "transition " + from + " -> " + to + ": unknown condition mode '" +
                        mode_text + "'";
                return false;
            }
            tr.when(parameter, *mode, threshold);
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::from_json(const json& j,
                                                                  const ClipLibrary& clips,
                                                                  std::string& error) {
    error.clear();
    std::string name, layer = "Base Layer", default_state;
    if (!j.is_object() || !read_required_name(j, "name", name, error) ||
        !read_optional(j, "layer", layer, error) ||
        !read_optional(j, "default", default_state, error)) {
        // A failed member read has already set its own message; the text is empty only when the
        // document itself was not an object.
        if (error.empty())
            error = "a controller must be a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>(name, layer);
    // Runs a reader over each entry of an optional array and stops at the first failure. A missing
    // section counts as success.
    auto section = [&](const char* key, auto&& read_each) {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_array()) {
            error = std::string("\"") + key + "\" must be an array";
            return false;
        }
        for (const json& e : *it)
            if (!read_each(e))
                return false;
        return true;
    };
    // The sections are read in dependency order whatever their order in the document: blend states
    // and conditions need the parameters, transitions need the states. The first failure skips the
    // rest, so its message is the one kept.
    bool ok = (!j.contains("parameters") || read_parameters(j["parameters"], *c, error)) &&
              section("states", [&](const json& s) { return read_state(s, *c, clips, error); }) &&
              section("transitions", [&](const json& t) { return read_transition(t, *c, error); });
    if (!ok) {
        error = "animator controller " + name + ": " + error;
        return nullptr;
    }
    // Comes last because the name can only be found once the states exist. Without a "default", or
    // with an unknown one, the first state remains the default.
    if (!default_state.empty())
        c->set_default_state(default_state);
    return c;
}

}  // namespace eng
