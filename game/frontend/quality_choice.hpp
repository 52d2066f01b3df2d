#pragma once
// The graphics quality control of a menu: each press moves to the next level (low, medium,
// high, then low again), keeps it in the preferences and shows it on `label`.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Text;
}

class QualityChoice : public eng::Behaviour {
    ENG_COMPONENT(QualityChoice)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Text> label;

    void start() override;
    void NextQuality();

  private:
    void show();
};
