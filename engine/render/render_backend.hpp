#pragma once
// What draws the render model: handed each frame's plain records, it sees nothing else of the
// world (the window's GL renderer; headless worlds have none).
#include "engine/render/render_frame.hpp"

namespace eng {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render_frame(const RenderFrame& frame) = 0;
};

}  // namespace eng
