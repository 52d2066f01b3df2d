#pragma once
// What the player's screen shows of enemy fire: a red glow on the screen's edge toward where a
// hit came from (top: ahead of the camera, bottom: behind, left, right), fading over `FadeTime`,
// and, while the health bar is below `LowHealthBelow`, a pulsing red frame and warning.
#include <array>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

class Damage_Cues : public eng::Behaviour {
    ENG_COMPONENT(Damage_Cues)
    static void describe(eng::ClassDescriber& d);

    enum Edge { top, right, bottom, left };
    std::array<eng::Ref<eng::CanvasGroup>, 4> Edges;  // by Edge; their alpha is the glow
    eng::Ref<eng::GameObject> LowHealth;              // the frame and warning, shown while low
    eng::Ref<eng::CanvasGroup> LowHealthPulse;        // in LowHealth: what pulses
    eng::Ref<eng::Image> Health;                      // the HUD's health bar
    float FadeTime = 0.8f;
    float LowHealthBelow = 0.3f;
    float EdgeAlpha = 0.75f;

    // A hit from `from` on the form standing at `at`.
    void hit_from(const eng::Vector3& from, const eng::Vector3& at);
    void update() override;

    // How strongly each edge glows now (0..1), top, right, bottom, left.
    std::vector<float> glow_by_edge() const { return {glow_.begin(), glow_.end()}; }

  private:
    std::array<float, 4> glow_{};
    float pulse_ = 0.0f;
};
