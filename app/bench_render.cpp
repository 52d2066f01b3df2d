/*
 * Measures the preparation of draw lists without drawing them. A collector object joins the busy
 * enemy scene, times its work in each late update and writes to a CollectFigures block. The
 * scenario's setup, report and check share that block through a shared_ptr, so the figures stay
 * reachable whatever becomes of the object.
 */
#include "app/bench_render.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/bench_enemies.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_system.hpp"

namespace {

struct CollectFigures {
    std::vector<double> us;  // per frame, all cameras
    // Of the last frame, all cameras together.
    std::size_t items = 0;
    int visible = 0, culled = 0;
};

// Last in every late update, so it sees the frame as the renderer would.
class BenchCollector final : public eng::Behaviour {
    ENG_COMPONENT(BenchCollector)
    static constexpr int execution_order = 1'000'000;

    void late_update() override {
        const auto t0 = std::chrono::steady_clock::now();
        // Called after the clock starts, so a sample covers preparing the frame as well as
        // collecting its views.
        const eng::RenderFrame& frame = eng::RenderSystem::current().prepare_frame();
        // The counts start again each frame and so describe the last one, while the times in us
        // pile up over the run.
        figures->items = 0;
        figures->visible = figures->culled = 0;
        for (const eng::CameraView& camera : frame.cameras) {
            eng::collect_view(*frame.instances, camera.cull, view_);
            // Added up right after each camera, because one view_ serves them all in turn.
            figures->items += view_.opaque.size() + view_.transparent.size();
            figures->visible += view_.visible_renderers;
            figures->culled += view_.culled_renderers;
        }
        figures->us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }

    // Must be set before the first late update, which uses it unchecked; the setup assigns it as
    // soon as the component is added.
    std::shared_ptr<CollectFigures> figures;

  private:
    eng::ViewDraws view_;
};

}  // namespace

BenchScenario gameplay_render_collect_bench() {
    auto figures = std::make_shared<CollectFigures>();
    BenchScenario b;
    b.name = "gameplay-render-collect";
    b.setup = [figures](eng::World& world) {
        start_with_enemies(world, true);
        eng::GameObject::create("BenchCollector")->add_component<BenchCollector>()->figures =
            figures;
    };
    b.report = [figures](eng::World&, nlohmann::ordered_json& out) {
        // Sorts a copy, leaving the recorded samples in frame order.
        std::vector<double> us = figures->us;
        std::sort(us.begin(), us.end());
        out["collect_p50_us"] = percentile(us, 0.50);
        out["collect_p95_us"] = percentile(us, 0.95);
        out["draw_items"] = figures->items;
        out["visible_renderers"] = figures->visible;
        out["culled_renderers"] = figures->culled;
    };
    b.check = [figures](eng::World&, std::int64_t frames_run) -> std::string {
        // Exactly one sample per frame is expected: 600 frames need 600 entries. The check after
        // the setup passes 0 frames, when there is nothing to compare yet.
        if (frames_run > 0 && figures->us.size() != static_cast<std::size_t>(frames_run))
            return "the views were not collected every frame";
        if (frames_run > 0 && figures->items == 0)
            return "the views collected nothing";
        return {};
    };
    return b;
}
