#pragma once
// What the renderer did in its last frame.
namespace eng::gl {

struct FrameStats {
    int draw_calls = 0;
    int triangles = 0;
    int visible_renderers = 0;
    int culled_renderers = 0;
    int particles = 0;

    void count_draw(int tris) {
        ++draw_calls;
        triangles += tris;
    }
};

}  // namespace eng::gl
