#pragma once
// The player's settings, each kept in the preferences under its own name and saved the moment
// it changes, then applied at once. Reading them back checks every value on its own: one of
// another type or out of its range falls back to its default with a warning naming it, and the
// others stay. The look speed ("LookSensitivity", LookSensitivity), the quality
// ("QualityLevel", QualitySettings) and the sound switch (SaveData.MusicOn) keep their own
// stores; the key bindings are stored as "Binding.<action>" (InputBindings::encode).
#include <string>
#include <vector>

namespace eng {
class Input;
}

class GameSettings {
  public:
    enum Id {
        MusicVolume,
        EffectsVolume,
        WindowMode,  // eng::WindowMode
        WindowWidth,
        WindowHeight,
        Vsync,
        FrameCap,   // frames per second, 0 none
        FovOffset,  // degrees added to the camera's field of view
        ShowFramerate,
        TouchLookSpeed,  // a finger's drag against the mouse's
        InvertY,
        ToggleCrouch,
        ToggleAim,
        TextSize,  // 0 normal, 1 large, 2 largest
        ColourBlindPalette,
        ReduceShake,
        ReduceSlowMotion,
        Count
    };
    struct Entry {
        Id id;
        const char* key;
        float fallback;
        float min;
        float max;
        bool whole;  // stored as an integer
    };
    static const std::vector<Entry>& entries();
    static const Entry& entry(Id id);

    static constexpr float text_scales[3] = {1.0f, 1.25f, 1.5f};

    static GameSettings& Instance();

    // Reads every setting from the preferences (and the bindings into `input`), then applies
    // them all.
    void Load(eng::Input& input);
    float get(Id id) const { return values_[id]; }
    bool on(Id id) const { return values_[id] != 0.0f; }
    int whole(Id id) const { return static_cast<int>(values_[id]); }
    // Sets (clamped to its range), saves and applies one setting.
    void Set(Id id, float value);
    float text_scale() const;
    // A slow-motion time scale as the player wants it: milder with reduced slow motion.
    float slow_motion(float time_scale) const;

    // The bindings of `input` as they stand into the preferences.
    void SaveBindings(const eng::Input& input);
    // Every binding back to its default, saved.
    void ResetBindings(eng::Input& input);

    // Every setting into the engine and the session; the display only once the player chose.
    void ApplyAll(eng::Input& input);

  private:
    void apply(Id id, eng::Input& input);
    void request_display() const;

    std::vector<float> values_ = std::vector<float>(Count, 0.0f);
    bool display_chosen_ = false;
};
