#include "app/bench_render.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/bench_enemies.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_system.hpp"

namespace {

struct CollectFigures {
    std::vector<double> us;  // per frame, all cameras
    // Of the last frame, all cameras together.
    std::size_t items = 0;
    int visible = 0, culled = 0;
};

class CollectOnlyBackend final : public eng::RenderBackend {
  public:
    explicit CollectOnlyBackend(std::shared_ptr<CollectFigures> figures)
        : figures_(std::move(figures)) {}

    void render_frame(eng::RenderSystem& model) override {
        double us = 0.0;
        figures_->items = 0;
        figures_->visible = figures_->culled = 0;
        for (eng::Camera* camera : model.cameras_by_depth()) {
            const eng::Matrix4 view_proj =
                camera->projection_matrix() * camera->world_to_camera_matrix();
            const auto t0 = std::chrono::steady_clock::now();
            eng::collect_view(model, *camera, view_proj, default_material_, drawable_, view_);
            us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                      .count();
            figures_->items += view_.opaque.size() + view_.transparent.size();
            figures_->visible += view_.visible_renderers;
            figures_->culled += view_.culled_renderers;
        }
        figures_->us.push_back(us);
    }

  private:
    std::shared_ptr<CollectFigures> figures_;
    eng::Material default_material_{"Default-Material"};
    eng::MeshCheck drawable_ = [](const eng::MeshPtr& mesh) { return !mesh->indices.empty(); };
    eng::ViewDraws view_;
};

double percentile(std::vector<double> v, double fraction) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(v.size() - 1));
    return v[rank];
}

}  // namespace

BenchScenario gameplay_render_collect_bench() {
    auto figures = std::make_shared<CollectFigures>();
    BenchScenario b;
    b.name = "gameplay-render-collect";
    b.setup = [figures](eng::World& world) {
        start_with_enemies(world, true);
        eng::RenderSystem::current().set_backend(std::make_unique<CollectOnlyBackend>(figures));
        world.set_headless(false);
    };
    b.report = [figures](eng::World&, nlohmann::ordered_json& out) {
        out["collect_p50_us"] = percentile(figures->us, 0.50);
        out["collect_p95_us"] = percentile(figures->us, 0.95);
        out["draw_items"] = figures->items;
        out["visible_renderers"] = figures->visible;
        out["culled_renderers"] = figures->culled;
    };
    b.check = [figures](eng::World&, std::int64_t frames_run) -> std::string {
        if (frames_run > 0 && figures->us.size() != static_cast<std::size_t>(frames_run))
            return "the backend did not collect every frame";
        if (frames_run > 0 && figures->items == 0)
            return "the views collected nothing";
        return {};
    };
    return b;
}
