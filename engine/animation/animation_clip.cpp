/*
 * Stores keyframes for bones and for root motion, samples them at a given time and builds clips
 * from JSON. Keys go in through the add key methods, which keep each list sorted by time and
 * lengthen the clip to cover it; sample depends on that order for its binary search. from_json
 * adds through the same methods, so loaded clips obey the same rules. root_delta gives the
 * movement between two samples of the root track, and RootDelta::then joins such movements.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/math/rotation.hpp"

namespace eng {

namespace {

constexpr float min_length = 1.0f / 1000.0f;

template <class Key>
void insert_sorted(std::vector<Key>& keys, Key key) {
    // upper_bound places a key after those with the same time, so keys of equal time stay in the
    // order they were added.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, key);
}

// Index of the first key after `time`, for keys that straddle it.
template <class Key>
std::size_t key_after(const std::vector<Key>& keys, float time) {
    // Gives 0 before the first key and keys.size() at or after the last; both sample methods
    // handle these ends before reading keys[i - 1] and keys[i].
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<std::size_t>(it - keys.begin());
}

// Reads [[t, x, y, z], ...] into keys made by `make(t, xyz)`.
template <class Make>
std::string read_keys(const nlohmann::json& j, std::string_view what, Make&& make) {
    if (!j.is_array())
        return std::string(what) + " must be an array of [time, x, y, z]";
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 4 ||
            !std::all_of(k.begin(), k.end(), [](const auto& v) { return v.is_number(); }))
            return std::string(what) + " keys must be [time, x, y, z] numbers";
        // Keys before a bad one have already been handed to `make`, so an error leaves the target
        // partly filled; from_json then drops the whole clip.
        make(k[0].get<float>(), Vector3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>()));
    }
    return {};
}

std::string read_event(const nlohmann::json& e, AnimationClip& clip) {
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
        !e.contains("function") || !e["function"].is_string())
        return "an event needs a numeric \"time\" and a \"function\" name";
    MessageArg arg;
    // Only one argument is kept, float ahead of int ahead of string: an event with a "float" of 1
    // and an "int" of 2 carries the float.
    if (auto it = e.find("float"); it != e.end()) {
        if (!it->is_number())
            return "event \"float\" must be a number";
        arg = it->get<float>();
    } else if (auto it = e.find("int"); it != e.end()) {
        if (!it->is_number_integer())
            return "event \"int\" must be an integer";
        arg = it->get<int>();
    } else if (auto it = e.find("string"); it != e.end()) {
        if (!it->is_string())
            return "event \"string\" must be a string";
        arg = it->get<std::string>();
    }
    clip.add_event(e["time"].get<float>(), e["function"].get<std::string>(), std::move(arg));
    return {};
}

// Slerp without its acos and sin: a normalised lerp whose parameter is corrected so the angle
// advances evenly (within a hundredth of a degree for keys up to 120 degrees apart). It takes the
// shorter way round.
Quaternion fast_slerp(const Quaternion& a, const Quaternion& b, float t) {
    // For unit quaternions the dot is the cosine of half the angle between the rotations: 120
    // degrees apart gives 0.5.
    float ca = glm::dot(a, b);
    float d = std::abs(ca);
    float ka = 1.0904f + d * (-3.2452f + d * (3.55645f - d * 1.43519f));
    float kb = 0.848013f + d * (-1.06021f + d * 0.215638f);
    float k = ka * (t - 0.5f) * (t - 0.5f) + kb;
    // The correction vanishes at t = 0, 0.5 and 1, where a plain lerp is already exact. For keys
    // 120 degrees apart, t = 0.25 gives a k of about 0.383 and an ot of about 0.268, which lands
    // on 30 degrees.
    float ot = t + t * (t - 0.5f) * (t - 1.0f) * k;
    // q and -q are the same rotation, so flipping the sign of b when the dot is negative picks the
    // nearer of the two.
    Quaternion q = a * (1.0f - ot) + b * (ca >= 0.0f ? ot : -ot);
    return glm::normalize(q);
}

}  // namespace

RootDelta RootDelta::then(const RootDelta& next) const {
    // The next move is in the frame this one ends in, so its position is turned first: after a 90
    // degree turn about y, a step of (0, 0, 1) goes along x. The order of the two therefore
    // matters.
    return RootDelta{position + rotation * next.position, rotation * next.rotation};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, min_length)), loop_(loop) {}

void AnimationClip::set_length(float seconds) {
    length_ = std::max(seconds, min_length);
}

void AnimationClip::extend(float time) {
    length_ = std::max(length_, time);
}

// Adds an empty track when no path matches exactly, so bones need no declaring and repeated names
// share one track.
BoneTrack& AnimationClip::track(std::string_view bone) {
    for (BoneTrack& t : tracks_)
        if (t.path == bone)
            return t;
    tracks_.push_back(BoneTrack{std::string(bone), {}, {}, {}});
    return tracks_.back();
}

void AnimationClip::add_position_key(std::string_view bone, float time, const Vector3& value) {
    insert_sorted(track(bone).position, PositionKey{time, value});
    extend(time);
}

void AnimationClip::add_scale_key(std::string_view bone, float time, const Vector3& value) {
    insert_sorted(track(bone).scale, PositionKey{time, value});
    extend(time);
}

void AnimationClip::add_rotation_key(std::string_view bone, float time, const Quaternion& value) {
    // Normalised because fast_slerp reads the dot of two keys as a cosine.
    insert_sorted(track(bone).rotation, RotationKey{time, glm::normalize(value)});
    extend(time);
}

void AnimationClip::add_root_position_key(float time, const Vector3& value) {
    insert_sorted(root_.position, PositionKey{time, value});
    extend(time);
}

void AnimationClip::add_root_rotation_key(float time, const Quaternion& value) {
    insert_sorted(root_.rotation, RotationKey{time, glm::normalize(value)});
    extend(time);
}

void AnimationClip::add_event(float time, std::string function, MessageArg argument) {
    // Unlike a key, an event does not lengthen the clip.
    insert_sorted(events_, AnimationEvent{time, std::move(function), std::move(argument)});
}

Vector3 AnimationClip::sample(const std::vector<PositionKey>& keys, float time) {
    if (keys.empty())
        return Vector3(0.0f);
    std::size_t i = key_after(keys, time);
    if (i == 0)
        return keys.front().value;
    if (i == keys.size())
        return keys.back().value;
    const PositionKey& a = keys[i - 1];
    const PositionKey& b = keys[i];
    // Here a.time <= time < b.time, so the divisor is above zero even when some keys share a time.
    // Keys at 0 and 2 sampled at 0.5 give b a weight of 0.25.
    return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Quaternion AnimationClip::sample(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty())
        return quat_identity();
    std::size_t i = key_after(keys, time);
    if (i == 0)
        return keys.front().value;
    if (i == keys.size())
        return keys.back().value;
    const RotationKey& a = keys[i - 1];
    const RotationKey& b = keys[i];
    return fast_slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

// The movement is expressed in the root's own frame at `from`, so it can be applied to an object
// facing any way. Times are held to the end keys, not wrapped: a loop that passes its end needs
// the part up to the end joined, through then, with the part from 0.
RootDelta AnimationClip::root_delta(float from, float to) const {
    Quaternion q0 = sample(root_.rotation, from);
    Quaternion inv0 = glm::inverse(q0);
    Vector3 p0 = sample(root_.position, from);
    return RootDelta{inv0 * (sample(root_.position, to) - p0),
                     glm::normalize(inv0 * sample(root_.rotation, to))};
}

std::shared_ptr<AnimationClip> AnimationClip::from_json(const nlohmann::json& j,
                                                        std::string& error) {
    error.clear();
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = "a clip must be an object with a \"name\"";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(j["name"].get<std::string>());
    auto fail = [&](const std::string& why) {
        error = "clip " + clip->name() + ": " + why;
        return nullptr;
    };
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean())
            return fail("\"loop\" must be true or false");
        clip->set_loop(it->get<bool>());
    }
    // Shared by bones and root, which differ only in where the keys go. Rotation keys hold euler
    // angles in degrees and become quaternions before they are added.
    auto read_pair = [&](const nlohmann::json& track, auto&& add_position, auto&& add_rotation,
                         std::string_view what) -> std::string {
        if (auto p = track.find("position"); p != track.end()) {
            std::string err = read_keys(*p, std::string(what) + " position", add_position);
            if (!err.empty())
                return err;
        }
        if (auto r = track.find("rotation"); r != track.end())
            return read_keys(*r, std::string(what) + " rotation",
                             [&](float t, const Vector3& deg) { add_rotation(t, euler(deg)); });
        return {};
    };
    if (auto it = j.find("bones"); it != j.end()) {
        if (!it->is_array())
            return fail("\"bones\" must be an array");
        for (const auto& b : *it) {
            if (!b.is_object() || !b.contains("path") || !b["path"].is_string())
                return fail("each bone needs a \"path\"");
            std::string path = b["path"].get<std::string>();
            std::string err = read_pair(
                b, [&](float t, const Vector3& v) { clip->add_position_key(path, t, v); },
                [&](float t, const Quaternion& q) { clip->add_rotation_key(path, t, q); },
                "bone " + path);
            if (!err.empty())
                return fail(err);
        }
    }
    if (auto it = j.find("root"); it != j.end()) {
        if (!it->is_object())
            return fail("\"root\" must be an object");
        std::string err = read_pair(
            *it, [&](float t, const Vector3& v) { clip->add_root_position_key(t, v); },
            [&](float t, const Quaternion& q) { clip->add_root_rotation_key(t, q); }, "root");
        if (!err.empty())
            return fail(err);
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array())
            return fail("\"events\" must be an array");
        for (const auto& e : *it) {
            std::string err = read_event(e, *clip);
            if (!err.empty())
                return fail(err);
        }
    }
    // Read last, when the keys have already set a least length: keys up to 1.5 with a "length" of
    // 1 leave the clip at 1.5 or longer, so no key is cut off.
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() <= 0.0f)
            return fail("\"length\" must be a positive number");
        clip->set_length(std::max(it->get<float>(), clip->length()));
    }
    return clip;
}

}  // namespace eng
