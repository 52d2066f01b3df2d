// Cost of one animation update: 200 animators of 20 bones each, walking through a blend of idle,
// walk and run clips (keys on every bone, root motion, footstep events), with and without IK.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"

using namespace eng;

namespace {

// Sets the size of the crowd and the item count of the result, so the figure per animator stays
// right if it changes.
constexpr int animator_count = 200;

// Twenty bones: a spine of five, two arms of four, two legs of three and a tail.
const std::vector<std::string>& bone_paths() {
    // Built once and shared. Parents come before their children, an order the Crowd constructor
    // relies on when it looks up each bone's parent by path.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        std::string spine;
        for (const char* name : {"Hips", "Spine", "Chest", "Neck", "Head"}) {
            if (!spine.empty())
                spine += '/';
            // Grows along the chain, giving "Hips", then "Hips/Spine", then "Hips/Spine/Chest" and
            // so on.
            spine += name;
            p.push_back(spine);
        }
        auto limb = [&](const std::string& from, std::initializer_list<const char*> names) {
            std::string at = from;
            for (const char* n : names) {
                at.push_back('/');
                at.append(n);
                p.push_back(at);
            }
        };
        limb("Hips/Spine/Chest", {"ShoulderL", "ElbowL", "HandL", "FingersL"});
        limb("Hips/Spine/Chest", {"ShoulderR", "ElbowR", "HandR", "FingersR"});
        limb("Hips", {"ThighL", "KneeL", "FootL"});
        limb("Hips", {"ThighR", "KneeR", "FootR"});
        limb("Hips", {"Tail"});
        return p;
    }();
    return paths;
}

// swing is the largest bone angle in degrees and speed the root's forward speed in units per
// second.
std::shared_ptr<AnimationClip> gait(const std::string& name, float length, float swing,
                                    float speed) {
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    const auto& bones = bone_paths();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        for (int k = 0; k <= 10; ++k) {
            float t = length * static_cast<float>(k) / 10.0f;
            // Ten steps of 0.628 come to 6.28, about one full turn, so the last key meets the
            // first and the loop closes. Adding b shifts each bone by a radian, which keeps them
            // from all moving alike.
            float phase = static_cast<float>(k) * 0.628f + static_cast<float>(b);
            clip->add_rotation_key(bones[b], t, euler(swing * std::sin(phase), 0.0f, 0.0f));
        }
    }
    for (int k = 0; k <= 10; ++k) {
        float t = length * static_cast<float>(k) / 10.0f;
        clip->add_position_key("Hips", t, {0.0f, 1.0f + 0.02f * std::sin(k * 0.628f), 0.0f});
    }
    clip->add_root_position_key(0.0f, vec_zero);
    // Two keys are enough for a steady pace: the run clip covers 4.0 * 0.7 = 2.8 units per loop.
    clip->add_root_position_key(length, {0.0f, 0.0f, speed * length});
    // The event names have to match the operations Footsteps describes.
    clip->add_event(0.0f, "LeftFoot");
    clip->add_event(length * 0.5f, "RightFoot");
    return clip;
}

class Footsteps : public Behaviour {
    ENG_COMPONENT(Footsteps)
    static void describe(ClassDescriber& d) {
        d.op("LeftFoot", &Footsteps::LeftFoot);
        d.op("RightFoot", &Footsteps::RightFoot);
    }
    int steps = 0;
    void LeftFoot() { ++steps; }
    void RightFoot() { ++steps; }
};

class Hands : public Behaviour {
    ENG_COMPONENT(Hands)
    Animator* animator = nullptr;
    // Cached once, so the Animator must be on the object before this component is added, as the
    // Crowd constructor does.
    void awake() override { animator = game_object().get_component<Animator>(); }
    void on_animator_ik(int) override {
        // A point fixed to the body, turned into world space on each call because the body may
        // have moved. Both hands reach for it at full weight.
        Vector3 grip = transform().transform_point({0.3f, 1.4f, 0.4f});
        animator->set_ik_position_weight(AvatarIKGoal::LeftHand, 1.0f);
        animator->set_ik_position(AvatarIKGoal::LeftHand, grip);
        animator->set_ik_position_weight(AvatarIKGoal::RightHand, 1.0f);
        animator->set_ik_position(AvatarIKGoal::RightHand, grip);
    }
};

// A world of walkers that share one controller. The pointers in animators do not own anything: the
// objects belong to the world, so they are of use only while it lives.
struct Crowd {
    World world;
    std::vector<Animator*> animators;

    explicit Crowd(bool ik) {
        log::set_console(false);
        auto c = std::make_shared<AnimatorController>("Walker");
        c->add_parameter("Forward", AnimatorParameterType::Float);
        c->add_parameter("Jump", AnimatorParameterType::Trigger);
        // The numbers are the values of "Forward" at which each clip plays alone; 0.25 mixes idle
        // and walk in equal parts.
        c->add_blend_state("Grounded", "Forward",
                           {{gait("idle", 2.0f, 3.0f, 0.0f), 0.0f},
                            {gait("walk", 1.0f, 20.0f, 1.5f), 0.5f},
                            {gait("run", 0.7f, 35.0f, 4.0f), 1.0f}});
        c->add_state("Airborne", gait("air", 1.0f, 10.0f, 0.0f));
        // The trigger leads into the air state, and the way back has no condition: it starts when
        // the clip has played through once.
        c->add_transition("Grounded", "Airborne").blend(0.1f).when("Jump", ConditionMode::If);
        c->add_transition("Airborne", "Grounded").exit_at(1.0f).blend(0.2f);
        Construction batch;
        for (int i = 0; i < animator_count; ++i) {
            GameObject* body = GameObject::create("Robot" + std::to_string(i));
            body->transform().set_position(
                {static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
            for (const std::string& path : bone_paths()) {
                std::size_t slash = path.rfind('/');
                // "Hips" has no slash and hangs on the body itself. For "Hips/Spine/Chest" the
                // parent is found at "Hips/Spine" and the new bone is called "Chest".
                Transform* parent = slash == std::string::npos
                                        ? &body->transform()
                                        : body->transform().find(path.substr(0, slash));
                GameObject* bone =
                    GameObject::create(path.substr(slash + 1), &parent->game_object());
                bone->transform().set_local_position({0.0f, 0.0f, 0.2f});
            }
            Animator* a = body->add_component<Animator>();
            a->set_controller(c);
            a->set_ik_bone(AvatarIKGoal::LeftHand, "Hips/Spine/Chest/ShoulderL/ElbowL/HandL");
            a->set_ik_bone(AvatarIKGoal::RightHand, "Hips/Spine/Chest/ShoulderR/ElbowR/HandR");
            body->add_component<Footsteps>();
            if (ik)
                body->add_component<Hands>();
            animators.push_back(a);
        }
    }

    void step(int frame) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Swings between 0 and 1, offset by the animator's index, so at one moment the crowd
            // is spread over different blends.
            float target = 0.5f + 0.5f * std::sin(static_cast<float>(frame + i) * 0.01f);
            animators[i]->set_float("Forward", target, 0.1f, 1.0f / 60.0f);
            // Each animator jumps once in 240 frames, 4 seconds at this step. The index staggers
            // them so that no two start in the same frame; with 200 animators, 40 frames of each
            // cycle have no jump.
            if ((frame + static_cast<int>(i)) % 240 == 0)
                animators[i]->set_trigger("Jump");
        }
        // Steps the animation system directly, which leaves the rest of a world's frame out of the
        // measurement.
        world.system<AnimationSystem>().animation_step(1.0 / 60.0);
    }
};

void BM_AnimationUpdate(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    int frame = 0;
    // Two seconds of steps before timing starts, so the damped parameter and the first transitions
    // are already under way. The frame number runs on into the timed loop.
    for (int i = 0; i < 120; ++i)
        crowd.step(frame++);
    for (auto _ : state)
        crowd.step(frame++);
    state.SetItemsProcessed(state.iterations() * animator_count);
}
// One iteration steps the whole crowd, so the time shown is for 200 animators; argument 1 adds the
// Hands component.
BENCHMARK(BM_AnimationUpdate)->ArgName("ik")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
