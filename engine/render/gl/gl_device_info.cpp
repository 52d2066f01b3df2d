/*
 * Reads the renderer name and video memory from the driver, asking NVIDIA's extension first and
 * Mesa's GLX query only while the memory is still unknown. What cannot be read keeps its default.
 */
#include "engine/render/gl/gl_device_info.hpp"

#include <epoxy/gl.h>
#ifndef __ANDROID__
#include <epoxy/glx.h>
#endif

namespace eng::gl {

namespace {

// From GL_NVX_gpu_memory_info, in KiB.
constexpr GLenum dedicated_video_memory_nvx = 0x9047;

int mesa_video_memory_mb() {
#ifdef __ANDROID__
    return -1;  // no GLX there
#else
    Display* display = glXGetCurrentDisplay();
    // The query concerns the current GLX context, so without one there is nothing to ask.
    if (display == nullptr || glXGetCurrentContext() == nullptr)
        return -1;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer"))
        return -1;
    unsigned int mb = 0;
    if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &mb) || mb == 0)
        return -1;
    return static_cast<int>(mb);
#endif
}

}  // namespace

GlDeviceInfo query_device_info(bool glx) {
    GlDeviceInfo info;
    if (const GLubyte* name = glGetString(GL_RENDERER))
        info.renderer = reinterpret_cast<const char*>(name);
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kib = 0;
        glGetIntegerv(dedicated_video_memory_nvx, &kib);
        // A failed or zero reading leaves -1, which lets the Mesa query have its turn; 4194304 KiB
        // becomes 4096 MB.
        if (glGetError() == GL_NO_ERROR && kib > 0)
            info.memory_mb = kib / 1024;
    }
    if (info.memory_mb < 0 && glx)
        info.memory_mb = mesa_video_memory_mb();
    return info;
}

}  // namespace eng::gl
