#pragma once
// Shader sources in the one dialect shared by OpenGL 3.3 core and OpenGL ES 3.0 (the version
// line is prefixed at build time).
namespace eng::gl::shaders {

// Meshes: instanced model matrices, hemisphere ambient, the sun, point lights, emission, fog;
// _Color * _MainTex * vertex colour. u_lit = 0 gives the unlit look. Defines PER_PIXEL,
// SHADOWS and SHADOW_TAPS choose the quality.
extern const char* const mesh_vertex;
extern const char* const mesh_fragment;

// The shadow map's depth pass.
extern const char* const depth_vertex;
extern const char* const depth_fragment;

// Streamed camera-facing geometry (particles, trails) and the UI: position, uv, colour.
extern const char* const stream_vertex;
extern const char* const stream_fragment;
extern const char* const stream_fragment_flat;

// The procedural sky on a full-screen triangle behind everything.
extern const char* const sky_vertex;
extern const char* const sky_fragment;

}  // namespace eng::gl::shaders
