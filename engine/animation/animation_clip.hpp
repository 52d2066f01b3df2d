#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/message_arg.hpp"
#include "engine/math/vector.hpp"

namespace eng {

struct PositionKey {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    Quaternion value{1.0f, 0.0f, 0.0f, 0.0f};
};

// Keys of one bone, named by its path below the animated object ("Hips/Spine"; "" is the object
// itself). A bone with no keys of a kind keeps that part of its pose.
struct BoneTrack {
    std::string path;
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> scale;  // local scale, interpolated like positions
};

// A named operation called on the animated object when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    MessageArg argument;
};

// Displacement of the animated object between two clip times, in the object's own frame at the
// first time.
struct RootDelta {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // This step followed by `next`.
    RootDelta then(const RootDelta& next) const;
};

// Keyframed local positions, rotations and scales of named bones, linearly interpolated (rotations
// by slerp), with events and a root-motion track. Shared between animators as an immutable asset.
class AnimationClip {
  public:
    explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

    const std::string& name() const { return name_; }
    // Seconds; never below a small positive value, so normalised times are always defined.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void set_length(float seconds);
    void set_loop(bool loop) { loop_ = loop; }

    // Keys are kept sorted by time; a key past the length lengthens the clip.
    void add_position_key(std::string_view bone, float time, const Vector3& value);
    void add_rotation_key(std::string_view bone, float time, const Quaternion& value);
    void add_scale_key(std::string_view bone, float time, const Vector3& value);
    void add_root_position_key(float time, const Vector3& value);
    void add_root_rotation_key(float time, const Quaternion& value);
    void add_event(float time, std::string function, MessageArg argument = {});

    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    bool has_root_motion() const { return !root_.position.empty() || !root_.rotation.empty(); }

    // Displacement from clip time `from` to `to` along the track (to may precede from).
    RootDelta root_delta(float from, float to) const;

    static Vector3 sample(const std::vector<PositionKey>& keys, float time);
    static Quaternion sample(const std::vector<RotationKey>& keys, float time);

    // Reads a clip from its JSON form (see docs/architecture.md); null with `error` set when the
    // document is malformed.
    static std::shared_ptr<AnimationClip> from_json(const nlohmann::json& j, std::string& error);

  private:
    BoneTrack& track(std::string_view bone);
    void extend(float time);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<BoneTrack> tracks_;
    BoneTrack root_;
    std::vector<AnimationEvent> events_;
};

}  // namespace eng
