/*
 * Keeps the world's enabled renderers, trails, cameras, lights and particle systems, and turns
 * them into one RenderFrame per drawn frame. With a backend set, render() calls prepare_frame(),
 * which first has each renderer sync its slots in the shared instance table and then writes
 * lighting, cameras, trails and particles as plain records. The frame object is reused, so the
 * returned reference and the pointers inside it describe this frame only until the next call or
 * until the components they point into change.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace eng {

namespace {

Vector3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Starts from a blank record, so lights and fog of the last frame leave no trace. The sun named in
// the settings wins while it is active and enabled; otherwise the first directional light in
// enabling order takes its place.
void gather_lighting(const RenderSettings& rs, const std::vector<Light*>& lights, LightingView& l) {
    l = {};
    const Light* sun = rs.sun.get();
    if (sun == nullptr || !sun->is_active_and_enabled())
        sun = nullptr;
    for (const Light* light : lights)
        if (sun == nullptr && light->type == LightType::directional)
            sun = light;
    if (sun != nullptr) {
        l.sun_direction = glm::normalize(sun->direction());
        l.sun_color = rgb(sun->color) * sun->intensity;
        if (sun->shadows != LightShadows::none)
            l.shadow_strength = std::clamp(sun->shadow_strength, 0.0f, 1.0f);
    }
    const bool hemisphere = rs.ambient_mode == AmbientMode::hemisphere;
    // Flat ambient puts the same colour in both fields, so blending between sky and ground gives
    // that colour whichever way a surface faces.
    l.ambient_sky =
        rgb(hemisphere ? rs.ambient_sky_color : rs.ambient_light) * rs.ambient_intensity;
    l.ambient_ground =
        rgb(hemisphere ? rs.ambient_ground_color : rs.ambient_light) * rs.ambient_intensity;
    if (rs.fog) {
        const float mode = rs.fog_mode == FogMode::linear        ? 1.0f
                           : rs.fog_mode == FogMode::exponential ? 2.0f
                                                                 : 3.0f;
        l.fog = {mode, rs.fog_density, rs.fog_start_distance, rs.fog_end_distance};
        l.fog_color = rgb(rs.fog_color);
    }
    for (const Light* light : lights)
        if (light->type == LightType::point && light->intensity > 0.0f && light->range > 0.0f)
            l.points.push_back({light->transform().position(), light->range,
                                rgb(light->color) * light->intensity});
}

const MaterialBlock* block_of(const MaterialPtr& m) {
    return m ? &m->block() : nullptr;
}

}  // namespace

RenderSystem& RenderSystem::current() {
    return World::current().system<RenderSystem>();
}

RenderSystem* RenderSystem::find() {
    World* w = World::current_or_null();
    return w ? w->find_system<RenderSystem>() : nullptr;
}

void RenderSystem::render() {
    if (backend_)
        backend_->render_frame(prepare_frame());
}

void RenderSystem::add(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) != renderers_.end())
        return;
    renderers_.push_back(r);
    // The counter is never reset, so a renderer disabled and enabled again draws after its equals,
    // even those enabled in between.
    r->set_draw_order(++renderers_enabled_);
    r->mark_instances_stale();
}

void RenderSystem::remove(Renderer* r) {
    // Slots go back to the table only if the renderer was listed, so a second removal does
    // nothing.
    if (std::erase(renderers_, r) > 0)
        r->release_instances(instances_);
}

const RenderInstances& RenderSystem::update_instances() {
    for (Renderer* r : renderers_)
        r->sync_instances(instances_);
    return instances_;
}

const RenderFrame& RenderSystem::prepare_frame() {
    RenderFrame& f = frame_;
    f.width = screen.width;
    f.height = screen.height;
    f.instances = &update_instances();
    gather_lighting(settings, lights_, f.lighting);
    f.sky = block_of(settings.skybox);
    f.cameras.clear();
    for (const Camera* camera : cameras_by_depth())
        f.cameras.push_back(camera->view());

    f.trails.clear();
    f.ribbon_points.clear();
    const float now = Time::time();
    for (const TrailRenderer* trail : trails_) {
        const auto& points = trail->points();
        if (points.size() < 2)
            continue;
        // `first` is taken before this trail's points go in: two trails of 4 and 3 points get the
        // ranges (0, 4) and (4, 3).
        f.trails.push_back({f.ribbon_points.size(), points.size(),
                            block_of(trail->shared_material()), 1u << trail->game_object().layer(),
                            trail->bounds()});
        for (const TrailPoint& p : points) {
            const float age = now - p.time;
            // The point's age as a share of the trail's time: 0.5 s of 2 s gives 0.25. A time of
            // zero would divide by zero, so its points keep the start colour.
            const float t = trail->time > 0.0f ? age / trail->time : 0.0f;
            f.ribbon_points.push_back({p.position, trail->width_at(age) * 0.5f,
                                       lerp(trail->start_color, trail->end_color, t)});
        }
    }

    f.particles.clear();
    for (const ParticleSystem* ps : particles_)
        if (ps->particle_count() > 0)
            f.particles.push_back({&ps->particles(), block_of(ps->material),
                                   ps->simulation_space == SimulationSpace::local,
                                   ps->transform().local_to_world(), ps->velocity_stretch,
                                   1u << ps->game_object().layer()});
    return f;
}

// Sorts a copy, since cameras_ has to keep enabling order; the stable sort leaves cameras of equal
// depth in that order.
std::vector<Camera*> RenderSystem::cameras_by_depth() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace eng
