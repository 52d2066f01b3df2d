#pragma once
// A multisampled framebuffer the 3D is drawn into, resolved into the window's own before the UI
// goes on top. With 0 samples (or none offered) the window's framebuffer is used directly.
#include <epoxy/gl.h>

namespace eng::gl {

class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the framebuffer to draw the 3D into (made or resized first); returns its name
    // (0: the window's).
    GLuint begin(int width, int height, int samples);
    // Resolves into the window's framebuffer and binds that.
    void resolve();
    int samples() const { return samples_; }

  private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    int refused_samples_ = 0;  // a sample count the context would not make, not asked again
    bool active_ = false;
};

}  // namespace eng::gl
