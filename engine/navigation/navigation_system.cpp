/*
 * Holds a Detour navigation mesh with its query object and crowd, and walks the game's agents over
 * it. set_data builds the mesh and starts the crowd; each navigation_step then places agents that
 * are not in the crowd, passes on changed settings and targets, updates the crowd and copies the
 * results back to the transforms. An agent's crowd_index_ links it to its crowd slot, with -1
 * meaning not placed. Its seen_version_ holds the transform version last written here, which is
 * how a move made elsewhere is noticed.
 */
#include "engine/navigation/navigation_system.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/navigation/navmesh_build.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// Detour's objects come from its own allocator and must go back through the matching free
// function, not delete.
struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DtPtr = std::unique_ptr<T, DetourFree>;

// The crowd's size is fixed when it is made, so it grows by being remade at double the size, from
// 128 up to 4096.
constexpr int first_capacity = 128;
constexpr int largest_capacity = 4096;
constexpr float crowd_agent_radius = 2.0f;  // sizes the crowd's neighbour grid
constexpr int query_nodes = 2048;
// How far from a destination the mesh point heading for it may be.
constexpr float destination_reach[3] = {5.0f, 10.0f, 5.0f};

// Velocities tried round the desired one: (1 + divisions * rings) per pass, `depth` passes each
// finer than the last.
struct AvoidanceSampling {
    ObstacleAvoidance quality;
    unsigned char divisions, rings, depth;
};
// By that count low tries 1 + 5 * 1 = 6 velocities in one pass, and high 1 + 7 * 2 = 15 in each of
// three, 45 in all.
constexpr AvoidanceSampling avoidance_sampling[] = {
    {ObstacleAvoidance::low, 5, 1, 1},
    {ObstacleAvoidance::medium, 5, 2, 1},
    {ObstacleAvoidance::good, 7, 2, 2},
    {ObstacleAvoidance::high, 7, 2, 3},
};

// The slot is one less than the quality's value, held at 0 or above. start_crowd fills the slots
// by the same rule, so the two must stay in step.
unsigned char avoidance_slot(ObstacleAvoidance quality) {
    return static_cast<unsigned char>(std::max(static_cast<int>(quality) - 1, 0));
}

// Detour's polygon flags are 16 bits wide, so higher mask bits are dropped; -1 becomes 0xffff.
unsigned short flags_of(int area_mask) {
    return static_cast<unsigned short>(static_cast<unsigned>(area_mask) & 0xffffu);
}

float horizontal_length(const float* v) {
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

}  // namespace

struct NavigationSystem::Impl {
    // Declared in this order so that destruction runs crowd, query, mesh: the later ones hold
    // pointers to the mesh.
    DtPtr<dtNavMesh> mesh;
    DtPtr<dtNavMeshQuery> query;
    DtPtr<dtCrowd> crowd;
    int capacity = first_capacity;
    std::vector<NavMeshAgent*> agents;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filter_masks{};
    int filters_used = 0;

    // Finds the closest mesh point within a box reaching extents to each side of p, on areas the
    // mask allows. The query must exist.
    bool nearest(const Vector3& p, const float* extents, int area_mask, dtPolyRef& ref,
                 Vector3& out) const {
        dtQueryFilter filter;
        filter.setIncludeFlags(flags_of(area_mask));
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&p.x, extents, &filter, &ref, &out.x)))
            return false;
        // An empty box still counts as success in Detour and is only told apart by a zero
        // reference.
        return ref != 0;
    }

    // Agents with equal masks share one of the crowd's few filters. Slots are not given back until
    // start_crowd resets the count, so every distinct mask used since then takes one up.
    unsigned char filter_slot(int area_mask) {
        for (int i = 0; i < filters_used; ++i)
            if (filter_masks[static_cast<std::size_t>(i)] == area_mask)
                return static_cast<unsigned char>(i);
        if (filters_used == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            log::errorf("NavMeshAgent.areaMask: more than {} different masks; {} walks all areas",
                        DT_CROWD_MAX_QUERY_FILTER_TYPE, area_mask);
            // Slot 0 is the one start_crowd set up for all areas.
            return 0;
        }
        filter_masks[static_cast<std::size_t>(filters_used)] = area_mask;
        crowd->getEditableFilter(filters_used)->setIncludeFlags(flags_of(area_mask));
        return static_cast<unsigned char>(filters_used++);
    }

    // Not const, because looking up the filter may claim a new slot.
    dtCrowdAgentParams params_of(const NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = a.radius();
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        // Both ranges grow with the agent: a radius of 0.5 gives 6 units for neighbours and 15 for
        // shortening the path.
        p.collisionQueryRange = a.radius() * 12.0f;
        p.pathOptimizationRange = a.radius() * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_SEPARATION;
        // A stopped agent gives up obstacle avoidance but keeps separation.
        if (a.obstacle_avoidance() != ObstacleAvoidance::none && !a.is_stopped())
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = avoidance_slot(a.obstacle_avoidance());
        p.queryFilterType = filter_slot(a.area_mask());
        return p;
    }

    // Replaces the crowd with an empty one of the current capacity. Callers need a mesh in place,
    // and agents must be placed again afterwards.
    void start_crowd() {
        crowd.reset(dtAllocCrowd());
        filters_used = 0;
        if (!crowd || !crowd->init(capacity, crowd_agent_radius, mesh.get())) {
            log::error("Navigation: the crowd could not be made");
            crowd.reset();
            return;
        }
        // Has to be the first mask after the reset, so that it gets slot 0, the fallback in
        // filter_slot.
        filter_slot(all_areas);
        for (const AvoidanceSampling& q : avoidance_sampling) {
            // Starts from slot 0 for the settings not listed in the table. The first round may
            // already have changed that slot, but only in the three fields overwritten here.
            dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
            params.adaptiveDivs = q.divisions;
            params.adaptiveRings = q.rings;
            params.adaptiveDepth = q.depth;
            crowd->setObstacleAvoidanceParams(avoidance_slot(q.quality), &params);
        }
        // Old indices belonged to the crowd just replaced and could now name a different agent.
        for (NavMeshAgent* a : agents)
            a->crowd_index_ = -1;
    }

    void place(NavMeshAgent& a);
    void apply_target(NavMeshAgent& a);
    void move_object(NavMeshAgent& a, float dt);
};

// Adds the agent to the crowd at the mesh point nearest its transform and snaps the transform
// there. On failure crowd_index_ stays negative, which makes navigation_step try again.
void NavigationSystem::Impl::place(NavMeshAgent& a) {
    if (!crowd)
        return;
    Transform& t = a.transform();
    // Small agents still search at least 1 unit sideways and 2 up and down; a radius of 0.8
    // searches 1.6 sideways.
    float reach = std::max(a.radius() * 2.0f, 1.0f);
    const float extents[3] = {reach, std::max(a.height(), 2.0f), reach};
    dtPolyRef ref = 0;
    Vector3 at{0.0f};
    if (!nearest(t.position(), extents, a.area_mask(), ref, at))
        return;  // tried again next step
    dtCrowdAgentParams p = params_of(a);
    int idx = crowd->addAgent(&at.x, &p);
    if (idx < 0) {
        if (capacity >= largest_capacity) {
            log::errorf("NavMeshAgent on {}: the crowd is full ({} agents)", a.game_object().name(),
                        capacity);
            return;
        }
        capacity *= 2;
        start_crowd();  // every agent is placed again in the next step
        return;
    }
    a.crowd_index_ = idx;
    // The new slot already has current settings but no target, so only the target needs sending
    // again.
    a.params_dirty_ = false;
    a.target_dirty_ = true;
    t.set_position(at);
    // Read after set_position, or the snap itself would look like a move made by hand in the next
    // step.
    a.seen_version_ = t.version();
}

// Hands the agent's current wish to the crowd. The agent must be placed, since its index is used
// unchecked.
void NavigationSystem::Impl::apply_target(NavMeshAgent& a) {
    a.target_dirty_ = false;
    int idx = a.crowd_index_;
    if (a.is_stopped()) {
        crowd->resetMoveTarget(idx);
        dtCrowdAgent* ag = crowd->getEditableAgent(idx);
        // Clearing the actual, adjusted and desired velocities halts the agent at once; dropping
        // the target alone would let it slow down under its acceleration limit.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        return;
    }
    dtPolyRef ref = 0;
    Vector3 target{0.0f};
    // Recorded before the lookup, so a destination with no mesh near it is not asked for again on
    // each step by the comparison in navigation_step.
    a.requested_ = a.destination();
    if (!a.has_path() || !nearest(a.destination(), destination_reach, a.area_mask(), ref, target)) {
        crowd->resetMoveTarget(idx);
        return;
    }
    crowd->requestMoveTarget(idx, ref, &target.x);
}

// Copies one agent's crowd state to its object after the crowd update, then estimates the distance
// left.
void NavigationSystem::Impl::move_object(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(a.crowd_index_);
    Transform& t = a.transform();
    Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
    a.velocity_ = {ag->vel[0], ag->vel[1], ag->vel[2]};
    t.set_position(pos);
    // Below this speed the direction is mostly noise, so the object keeps its facing. Height is
    // ignored, which keeps agents upright on slopes.
    if (horizontal_length(ag->vel) > 0.1f) {
        Quaternion facing = look_rotation({a.velocity_.x, 0.0f, a.velocity_.z});
        // At 120 degrees per second and a step of 0.02 s the turn is at most 2.4 degrees.
        t.set_rotation(rotate_towards(t.rotation(), facing, a.angular_speed() * dt));
    }
    // Taken after both the position and the rotation are written, so neither counts as an outside
    // move.
    a.seen_version_ = t.version();
    // Along the corners the crowd steers by, then straight on to the target beyond them.
    float remaining = 0.0f;
    if (a.has_path()) {
        const float* prev = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            remaining += dtVdist(prev, &ag->cornerVerts[i * 3]);
            prev = &ag->cornerVerts[i * 3];
        }
        // The crowd knows only the next few corners. Without the end flag on the last one, the
        // rest is added as a straight line, so a winding path can be longer than reported.
        bool ends = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        Vector3 goal = a.destination();
        if (!ends)
            remaining += dtVdist(
                prev, ag->targetState == DT_CROWDAGENT_TARGET_VALID ? ag->targetPos : &goal.x);
    }
    a.remaining_ = remaining;
}

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
NavigationSystem::~NavigationSystem() = default;

// Builds the new mesh and query in locals first, so each failure return leaves the current mesh
// and crowd in use.
bool NavigationSystem::set_data(const NavMeshData& data) {
    DtPtr<dtNavMesh> mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    std::memcpy(params.orig, &data.origin.x, sizeof(params.orig));
    params.tileWidth = data.tile_width;
    params.tileHeight = data.tile_height;
    params.maxTiles = data.max_tiles;
    params.maxPolys = data.max_polys;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        log::error("Navigation mesh: its tile grid is not usable");
        return false;
    }
    for (const auto& tile : data.tiles) {
        // The mesh will own and free this memory through Detour, so each tile is copied into a
        // block from dtAlloc and the caller's data stays its own.
        auto* copy =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0,
                                         nullptr))) {
            // Ownership passes only when addTile succeeds, so the copy is still ours to free.
            dtFree(copy);
            log::error("Navigation mesh: a tile is damaged or does not fit the grid");
            return false;
        }
    }
    DtPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), query_nodes))) {
        log::error("Navigation mesh: queries could not be set up");
        return false;
    }
    // The old crowd and query point into the old mesh and have to go before it does.
    impl_->crowd.reset();
    impl_->query = std::move(query);
    impl_->mesh = std::move(mesh);
    impl_->start_crowd();
    for (NavMeshAgent* a : impl_->agents)
        impl_->place(*a);
    return true;
}

// Agents stay registered, so a later set_data places them again.
void NavigationSystem::clear() {
    for (NavMeshAgent* a : impl_->agents)
        a->crowd_index_ = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
}

bool NavigationSystem::has_mesh() const {
    return impl_->mesh != nullptr;
}

std::optional<Vector3> NavigationSystem::sample_position(const Vector3& point, float max_distance,
                                                         int area_mask) const {
    // Written as a negation so that a NaN distance is refused too.
    if (!impl_->query || !(max_distance >= 0.0f))
        return std::nullopt;
    const float extents[3] = {max_distance, max_distance, max_distance};
    dtPolyRef ref = 0;
    Vector3 at{0.0f};
    // The search box is a cube whose corners lie beyond the radius: for 1 unit they are about 1.73
    // away, hence the second test.
    if (!impl_->nearest(point, extents, area_mask, ref, at) ||
        glm::distance(at, point) > max_distance)
        return std::nullopt;
    return at;
}

// Keeps a plain pointer, so the agent must be removed before it is destroyed. It stays listed even
// if it cannot be placed yet.
void NavigationSystem::add_agent(NavMeshAgent& a) {
    impl_->agents.push_back(&a);
    impl_->place(a);
}

void NavigationSystem::remove_agent(NavMeshAgent& a) {
    if (impl_->crowd && a.crowd_index_ >= 0)
        impl_->crowd->removeAgent(a.crowd_index_);
    a.crowd_index_ = -1;
    std::erase(impl_->agents, &a);
}

// Leaves and re-enters the crowd, which also requests the destination afresh. When it returns
// false the object stays at the given position and remains registered, so later steps keep trying
// to place it.
bool NavigationSystem::warp(NavMeshAgent& a, const Vector3& position) {
    a.transform().set_position(position);
    if (impl_->crowd && a.crowd_index_ >= 0) {
        impl_->crowd->removeAgent(a.crowd_index_);
        a.crowd_index_ = -1;
    }
    impl_->place(a);
    return a.crowd_index_ >= 0;
}

void NavigationSystem::navigation_step(double dt) {
    Impl& m = *impl_;
    if (!m.crowd)
        return;
    for (NavMeshAgent* a : m.agents) {
        // Must precede placing, so a moved agent rejoins in the same step from its new position.
        if (a->crowd_index_ >= 0 && a->transform().version() != a->seen_version_) {
            m.crowd->removeAgent(a->crowd_index_);  // moved by hand: start again from there
            a->crowd_index_ = -1;
        }
        if (a->crowd_index_ < 0)
            m.place(*a);
        if (a->crowd_index_ < 0)
            continue;
        if (a->params_dirty_) {
            dtCrowdAgentParams p = m.params_of(*a);
            m.crowd->updateAgentParameters(a->crowd_index_, &p);
            a->params_dirty_ = false;
        }
        // Near the end of a path asked for a point the destination has since moved off from,
        // the rest of the way is to where it is now.
        if (a->has_destination_ && a->requested_ != a->destination_ &&
            a->remaining_ < 2.0f * NavMeshAgent::retarget_distance)
            a->target_dirty_ = true;
        if (a->target_dirty_)
            m.apply_target(*a);
    }
    // All agents are brought up to date before the single update, because the crowd steers them
    // against one another; results are copied back only once it has finished.
    auto step = static_cast<float>(dt);
    m.crowd->update(step, nullptr);
    for (NavMeshAgent* a : m.agents)
        if (a->crowd_index_ >= 0)
            m.move_object(*a, step);
}

}  // namespace eng
