#pragma once
// The graphics device behind the current OpenGL context, as the driver names it, and its memory
// where the driver reports it.
#include <string>

namespace eng::gl {

struct GlDeviceInfo {
    std::string renderer;  // GL_RENDERER, e.g. "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"
    int memory_mb = -1;    // dedicated video memory; -1 unknown
};

// Needs a current context. `glx`: the context is a GLX one, so Mesa's renderer query may be
// asked (it reports the memory of every Mesa driver; NVIDIA's own extension is asked first).
GlDeviceInfo query_device_info(bool glx);

}  // namespace eng::gl
