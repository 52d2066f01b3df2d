#pragma once
// Fits a full-screen interface panel's anchors to the safe rectangle: the device's safe area
// (outside cut-outs and rounded corners), kept clear as well of the advertising strip while
// banner space is reserved (AdSafeAreaManager decides that once per scene).
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class RectTransform;
}

// What the reserved ad space is.
enum class SimDevice { None = 0, AdSpace_Bottom = 1, AdSpace_Top = 2 };

class AdSafeArea : public eng::Behaviour {
    ENG_COMPONENT(AdSafeArea)
    static void describe(eng::ClassDescriber& d);

    static inline SimDevice Sim = SimDevice::None;

    // In fractions of the screen: the strip is 0.1388889 of its height.
    std::vector<eng::Rect> NSA_AdSpace_Bottom{{0.0f, 0.1388889f, 1.0f, 0.8611111f}};
    std::vector<eng::Rect> NSA_AdSpace_Top{{0.0f, 0.0f, 1.0f, 0.8611111f}};
    eng::Ref<eng::RectTransform> Panel;
    eng::Rect LastSafeArea{};  // pixels
    std::pair<int, int> LastScreenSize{0, 0};
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;
    eng::Rect safeArea{};  // pixels, as last computed
    // Children that keep covering the whole screen whatever the panel's fit: a dialog's dimmed
    // backdrop still takes the presses meant for what lies beneath, strip included.
    std::vector<eng::Ref<eng::RectTransform>> Backdrops;

    void awake() override;
    void on_enable() override;
    void start() override;

    void Refresh();
    eng::Rect GetSafeArea();
    void ApplySafeArea(eng::Rect r);

  private:
    void cover_screen(eng::Vector2 lo, eng::Vector2 hi);
};
