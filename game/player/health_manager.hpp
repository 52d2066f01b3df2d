#pragma once
// A health value of its own with its own bar, and the death sequence of a form: for the car an
// explosion, for the robot the death animation, its controls and movement switched off and an
// explosion. The sequence runs once, however many hits follow.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
class Image;
}  // namespace eng

class HealthManager : public eng::Behaviour {
    ENG_COMPONENT(HealthManager)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Transform> player;
    float playerHealth = 100.0f;
    eng::Ref<eng::Image> playerHealthSlider;
    static eng::Ref<HealthManager> instance;
    std::vector<eng::Ref<eng::GameObject>> disableControlles;
    std::string blast;  // explosion prefab
    eng::Ref<eng::Animator> playerAnimator;
    bool robot = false;
    bool car = false;
    std::vector<eng::Ref<eng::GameObject>> bulletParticles;
    bool PlayerDead = false;
    bool deadOnce = true;
    float MaxHealth = 0.0f;

    void awake() override;
    void update() override;

    void SetHealthValue();
    void ReducePlayerHealth(float damage);
    void DisableAllControlles();

  private:
    void explode(float lifetime);
};
