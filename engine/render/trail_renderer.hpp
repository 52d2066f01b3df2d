#pragma once
// A ribbon behind a moving object: records its positions while emitting and drops them once
// older than `time` seconds of game time.
#include <vector>

#include "engine/render/renderer.hpp"

namespace eng {

struct TrailPoint {
    Vector3 position{0.0f};
    float time = 0.0f;  // game time it was recorded
};

class TrailRenderer final : public Renderer {
    ENG_COMPONENT(TrailRenderer)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;
    void late_update() override;

    float time = 5.0f;  // lifetime of a point
    float start_width = 1.0f;
    float end_width = 0.0f;
    Color start_color = colors::white;
    Color end_color = colors::white;
    float min_vertex_distance = 0.1f;
    bool emitting = true;

    const std::vector<TrailPoint>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Width at a point of the given age (0 = newest).
    float width_at(float age) const;
    Bounds bounds() const override;

  private:
    std::vector<TrailPoint> points_;
};

}  // namespace eng
