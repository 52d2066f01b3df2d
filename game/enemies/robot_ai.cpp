/*
 * Chooses between attacking, chasing and wandering in each update from the distance to the
 * player's current form, and passes the choice to the navigation agent and the animator. The
 * choice is also published through two flags, which Enemy_Melee and Enemy_Strafe read later in the
 * same frame. Components are fetched once in awake; if the agent, animator or form switcher is
 * missing, the enemy stands still instead.
 */
#include "game/enemies/robot_ai.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/random.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/platform/log.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/enemy_melee.hpp"
#include "game/player/transformation_handler.hpp"

void Robot_AI::describe(eng::ClassDescriber& d) {
    d.field("agent", &Robot_AI::agent);
    d.field("Random_Destination", &Robot_AI::Random_Destination);
    d.field("Detection_Radius", &Robot_AI::Detection_Radius);
    d.field("Attack_Radius", &Robot_AI::Attack_Radius);
    d.field("Target", &Robot_AI::Target);
    d.field("anim", &Robot_AI::anim);
    d.field("transform_handler", &Robot_AI::transform_handler);
    d.field("Is_Snake", &Robot_AI::Is_Snake);
    d.field("wanderRadius", &Robot_AI::wanderRadius);
    d.field("wanderTimer", &Robot_AI::wanderTimer);
    d.field("target", &Robot_AI::target);
    d.field("timer", &Robot_AI::timer);
    d.field("gun", &Robot_AI::gun);
    d.field("blow", &Robot_AI::blow);
    d.field("ChaseSpeed", &Robot_AI::ChaseSpeed);
}

void Robot_AI::awake() {
    agent = game_object().get_component<eng::NavMeshAgent>();
    Random_Destination = RandomNavmeshLocation(50.0f);
    anim = game_object().get_component<eng::Animator>();
    transform_handler = find_form_switcher();
    gun = game_object().get_component<Enemy_Gun>();
    blow = game_object().get_component<Enemy_Melee>();
}

Transformation_Handler* Robot_AI::find_form_switcher() {
    return eng::GameObject::find_first_component<Transformation_Handler>();
}

eng::Vector3 Robot_AI::RandomNavmeshLocation(float radius) {
    eng::log::info("setiiing sedtination");
    // Mask 1 allows the first area only, whereas wandering passes -1, which has every bit set and
    // so allows all areas.
    return RandomNavSphere(transform().position(), radius, 1).value_or(eng::Vector3(0.0f));
}

std::optional<eng::Vector3> Robot_AI::RandomNavSphere(const eng::Vector3& origin, float dist,
                                                      int layermask) {
    const eng::Vector3 point = origin + eng::Random::global().inside_unit_sphere() * dist;
    return eng::NavMesh::sample_position(point, dist, layermask);
}

void Robot_AI::stand_still(const char* missing) {
    if (eng::NavMeshAgent* a = agent.get())
        a->set_is_stopped(true);
    // One flag covers every reason, so an enemy logs only the first thing found missing rather
    // than an error each frame.
    if (reported_)
        return;
    reported_ = true;
    eng::log::errorf("Robot_AI on {}: {}; it stands still", game_object().name(), missing);
}

void Robot_AI::update() {
    // Cleared before any early return, so a frame without a player or a needed component can't
    // leave last frame's decision standing for other components.
    attacking_ = false;
    seeking_line_ = false;
    eng::NavMeshAgent* a = agent.get();
    eng::Animator* m = anim.get();
    if (!a)
        return stand_still("no navigation agent");
    if (!m)
        return stand_still("no animator");
    Transformation_Handler* forms = transform_handler.get();
    if (!forms)
        return stand_still("no Transformation_Handler in the scene");
    // None once the player is destroyed: nothing to chase.
    eng::GameObject* player = forms->CurrentPlayer.get();
    if (!player) {
        a->set_is_stopped(true);
        return;
    }

    const eng::Vector3 at = player->transform().position();
    const float d = eng::distance(transform().position(), at);
    if (d < Detection_Radius) {
        // With radii of 20 and 10, for example, a player at 8 metres is attacked if can_strike
        // agrees and otherwise chased with seeking_line_ set; at 15 it is a plain chase, and at 25
        // the enemy wanders.
        if (d < Attack_Radius && can_strike(*player, d)) {
            attack(*a, *m);
        } else {
            seeking_line_ = d < Attack_Radius;
            chase(*a, *m, at);
        }
        return;
    }
    wander(*a, *m);
}

// Gun and blow are both optional, and each one present must agree; an enemy with neither can
// strike anywhere inside the attack radius.
bool Robot_AI::can_strike(eng::GameObject& player, float d) {
    if (Enemy_Gun* g = gun.get(); g && !g->had_line_to(player))
        return false;
    const Enemy_Melee* b = blow.get();
    // Reach itself still counts, matching Enemy_Melee, which resets its cooldown only beyond
    // Reach.
    return !b || d <= b->Reach;
}

void Robot_AI::attack(eng::NavMeshAgent& a, eng::Animator& m) {
    attacking_ = true;
    a.set_is_stopped(true);
    if (Is_Snake)
        m.set_bool("IsMoving", false);
    else
        m.set_bool("Shoot", true);
}

void Robot_AI::chase(eng::NavMeshAgent& a, eng::Animator& m, const eng::Vector3& player) {
    a.set_is_stopped(false);
    if (Is_Snake) {
        m.set_bool("IsMoving", true);
    } else {
        m.set_bool("Shoot", false);
        m.set_bool("Run", true);
    }
    // Sent again on every chase frame, because the player moves and may change form.
    a.set_destination(player);
    // Wandering and strafing set their own speeds on the same agent, so the chase has to restore
    // its own.
    a.set_speed(ChaseSpeed);
}

void Robot_AI::wander(eng::NavMeshAgent& a, eng::Animator& m) {
    if (!Is_Snake) {
        m.set_bool("Run", false);
        m.set_bool("Shoot", false);
    }
    // An attack frame stopped the agent; wandering walks again.
    a.set_is_stopped(false);
    // Runs only on wandering frames, so a chase or attack pauses the count instead of resetting
    // it.
    timer += eng::Time::delta_time();
    if (timer < wanderTimer)
        return;
    // Where the mesh has no point near the sample, the enemy keeps heading where it was going.
    if (std::optional<eng::Vector3> next =
            RandomNavSphere(transform().position(), wanderRadius, -1))
        a.set_destination(*next);
    a.set_speed(wander_speed);
    // Reset even when no point was found, so the next try waits a full wanderTimer rather than
    // sampling the mesh every frame.
    timer = 0.0f;
}
