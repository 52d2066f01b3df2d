#pragma once
// The sun's shadow map: a depth texture drawn from the light, read by the mesh shaders as a
// comparison sampler (so each tap is already filtered over 2x2 texels).
#include <epoxy/gl.h>

namespace eng::gl {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map's framebuffer (made or resized first) with depth cleared, its viewport set
    // and depth biased; false when the context cannot make one.
    bool begin(int resolution);
    // Back to `framebuffer`, bias off.
    void end(GLuint framebuffer);
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int resolution_ = 0;
    bool failed_ = false;
};

}  // namespace eng::gl
