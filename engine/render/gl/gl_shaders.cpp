#include "engine/render/gl/gl_shaders.hpp"

namespace eng::gl::shaders {

// Lighting and fog are evaluated per vertex, as mobile shaders do: the fragment work stays a
// texture read and two multiplies, which keeps software rasterisers at full frame rate.
// Fog modes: 0 off, 1 linear, 2 exponential, 3 exponential squared.
const char* const mesh_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec3 a_nrm0;
layout(location = 9) in vec3 a_nrm1;
layout(location = 10) in vec3 a_nrm2;
uniform mat4 u_view_proj;
uniform vec3 u_camera_position;
uniform vec4 u_uv_transform;
uniform float u_lit;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec4 u_fog;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_light;
out float v_fog;
float fog_factor(float d) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    float k = u_fog.y * d;
    if (u_fog.x < 2.5) return clamp(exp(-k), 0.0, 1.0);
    return clamp(exp(-k * k), 0.0, 1.0);
}
void main() {
    vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(a_nrm0, a_nrm1, a_nrm2) * a_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    v_light = mix(vec3(1.0), u_ambient + u_light_color * diffuse, u_lit);
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_color = a_color;
    v_fog = fog_factor(length(world.xyz - u_camera_position));
    gl_Position = u_view_proj * world;
}
)";

const char* const mesh_fragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_light;
in float v_fog;
uniform vec4 u_color;
uniform sampler2D u_main_tex;
uniform vec3 u_fog_color;
out vec4 frag_color;
void main() {
    vec4 albedo = u_color * texture(u_main_tex, v_uv) * v_color;
    frag_color = vec4(mix(u_fog_color, albedo.rgb * v_light, v_fog), albedo.a);
}
)";

const char* const stream_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// u_alpha_texture = 1 reads coverage from the red channel (font atlases).
const char* const stream_fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_main_tex;
uniform vec4 u_color;
uniform float u_alpha_texture;
out vec4 frag_color;
void main() {
    vec4 t = texture(u_main_tex, v_uv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), u_alpha_texture);
    frag_color = u_color * t * v_color;
}
)";

const char* const sky_vertex = R"(
uniform mat4 u_inverse_view_proj;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_proj * vec4(p, 1.0, 1.0);
    vec4 near_point = u_inverse_view_proj * vec4(p, -1.0, 1.0);
    v_direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const sky_fragment = R"(
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_color;
uniform vec3 u_sun_direction;
uniform float u_sun_cos;
uniform float u_exposure;
out vec4 frag_color;
void main() {
    vec3 d = normalize(v_direction);
    vec3 sky = d.y >= 0.0 ? mix(u_horizon, u_top, sqrt(d.y))
                          : mix(u_horizon, u_ground, clamp(-d.y * 8.0, 0.0, 1.0));
    float c = dot(d, -u_sun_direction);
    float disc = smoothstep(u_sun_cos - 0.0015, u_sun_cos, c);
    // A glow of cos^64 around the sun, by repeated squaring.
    float g = max(c, 0.0);
    g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;
    frag_color = vec4((sky + u_sun_color * (disc + g * 0.35)) * u_exposure, 1.0);
}
)";

}  // namespace eng::gl::shaders
