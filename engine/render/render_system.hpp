#pragma once
// The render model of the current world: enabled renderers, cameras, lights and particle
// systems, the scene's render settings and the screen. A backend (the window's GL renderer) draws
// it each frame from its plain records (prepare_frame): 3D by camera depth, then UI, then
// overlays. Headless worlds have no backend.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/render_instance.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/screen.hpp"

namespace eng {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class RenderSystem;
class TrailRenderer;

// What the window measured of the last frame it showed; nothing is measured headless.
struct FrameFigures {
    bool measured = false;
    int draw_calls = 0;
    int triangles = 0;
    double work_ms = 0.0;      // from the frame's input to its finished picture
    double interval_ms = 0.0;  // between the last two pictures shown
};

class RenderSystem final : public System {
  public:
    // The current world's (created on first use).
    static RenderSystem& current();
    // The current world's if it has one yet (for unregistering without creating one).
    static RenderSystem* find();

    void render() override;
    void set_backend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    RenderBackend* backend() const { return backend_.get(); }

    RenderSettings settings;
    ScreenInfo screen;
    FrameFigures last_frame;

    // Enabled components on active objects, in the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particle_systems() const { return particles_; }
    // Cameras in drawing order: lowest depth first (ties in enabling order).
    std::vector<Camera*> cameras_by_depth() const;

    // The enabled renderers' render-instance slots, brought up to date.
    const RenderInstances& update_instances();
    // This frame's records for a backend: the slots brought up to date, the cameras, lights,
    // trails and particle systems read from their components.
    const RenderFrame& prepare_frame();

    void add(Renderer* r);
    void remove(Renderer* r);
    template <class T>
    void add(T* c) {
        auto& list = list_of(c);
        if (std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    }
    template <class T>
    void remove(T* c) {
        std::erase(list_of(c), c);
    }
    // From the current world's lists, if it has a render model yet (components call this from
    // on_disable, which must not create one).
    template <class T>
    static void withdraw(T* c) {
        if (RenderSystem* rs = find())
            rs->remove(c);
    }

  private:
    std::vector<TrailRenderer*>& list_of(TrailRenderer*) { return trails_; }
    std::vector<Camera*>& list_of(Camera*) { return cameras_; }
    std::vector<Light*>& list_of(Light*) { return lights_; }
    std::vector<ParticleSystem*>& list_of(ParticleSystem*) { return particles_; }

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<TrailRenderer*> trails_;
    RenderInstances instances_;
    RenderFrame frame_;
    std::uint64_t renderers_enabled_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace eng
