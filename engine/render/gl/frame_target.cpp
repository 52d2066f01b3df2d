/*
 * Keeps a multisampled colour and depth target at the requested size and copies its colour into
 * the window's framebuffer. A frame calls begin(), draws, then calls resolve(); when multisampling
 * is off or refused, begin() binds framebuffer 0 and resolve() does nothing. The storage is reused
 * until the size or sample count changes.
 */
#include "engine/render/gl/frame_target.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"

namespace eng::gl {

FrameTarget::~FrameTarget() {
    release();
}

void FrameTarget::release() {
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0)
        glDeleteRenderbuffers(1, &color_);
    if (depth_ != 0)
        glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless, and zeroed sizes force the next multisampled
    // begin() to build the storage again.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

GLuint FrameTarget::begin(int width, int height, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    // One sample is no multisampling. The refused count is compared after the cap, so a request
    // for 8 where the context allows 4 is checked as 4.
    active_ = samples > 1 && samples != refused_samples_ && width > 0 && height > 0;
    if (!active_) {
        if (framebuffer_ != 0)
            release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    if (width != width_ || height != height_ || samples != samples_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::warningf("Multisampling: a {}x framebuffer is not offered; drawing without",
                          samples);
            release();
            // Remembering the count avoids rebuilding and warning on each frame; a different count
            // is still tried.
            refused_samples_ = samples;
            active_ = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return framebuffer_;
}

void FrameTarget::resolve() {
    if (!active_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so one left on would copy only part of the picture. It
    // stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    // A multisample resolve needs source and destination rectangles of the same size. Depth is not
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng::gl
