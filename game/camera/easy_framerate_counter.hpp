#pragma once
// The on-screen frame-rate counter with a summary of the device: processor, memory, graphics
// device, quality level and display mode, then the frame rate coloured red below 25, yellow
// below 45 and green from 45, and below it the window's draw calls and work per frame. A key
// toggles it; switching it on (by the key or by enabling it) reads the device and display again.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "game/core/inspector_checks.hpp"

class EasyFramerateCounter : public eng::Behaviour {
    ENG_COMPONENT(EasyFramerateCounter)
    static void describe(eng::ClassDescriber& d);

    bool PcSpecs = true;       // show the device lines
    bool QualitySpecs = true;  // show the quality and display lines
    bool visible = true;
    std::string keyCode;  // name of the key that toggles the counter; empty: none
    eng::Ref<eng::Text> FramerateCounterText;
    // Shown exactly while the counter is (a backdrop that keeps the text readable); optional.
    eng::Ref<eng::GameObject> Background;

    float deltaTime = 0.0f;  // smoothed unscaled frame time, seconds
    // Running figures while visible, kept for the inspector.
    float averageCounter = 0.0f;
    int averageFps = 0;
    int maxFps = 0;
    int minFps = 0;
    int count = 0;

    std::string pcSpecs;
    std::string qualitySettings;
    std::vector<std::string> qualityLevels;

    void on_enable() override;
    void update() override;

    // Shows or hides the counter (the key's switch, and the settings screen's).
    void show(bool on);

    // The rich-text colour tag of a frame rate.
    static std::string_view colour_tag(int fps);

  private:
    void read_device();
    void record(int fps);
    std::string engine_figures() const;

    InspectorChecks checks_;
};
