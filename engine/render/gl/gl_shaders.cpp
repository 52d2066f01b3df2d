#include "engine/render/gl/gl_shaders.hpp"

namespace eng::gl::shaders {

// One source for every quality. Without PER_PIXEL, lighting and fog are evaluated per vertex as
// mobile shaders do: the vertex folds tint, light and fog into one multiplier and one addend, so a
// fragment is a texture read, a multiply and an add (software rasterisers spend most of a frame
// there, and each interpolated value costs them per fragment; on flat-shaded low-poly faces the
// sun and sky come out the same); with SHADOWS the sun's share is kept apart and dimmed per
// fragment by the shadow map. With
// PER_PIXEL the normal is interpolated and lit per fragment, with a highlight and smooth point
// light falloff. SHADOW_TAPS is 1 or 9 (3x3) filtered taps of the shadow map.
// Light: hemisphere ambient (sky colour from above, ground colour from below) + the sun + up to
// four point lights; emission is added unlit. Fog modes: 0 off, 1 linear, 2 exp, 3 exp squared.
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
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform int u_point_count;
uniform vec4 u_point_position_range[4];
uniform vec3 u_point_color[4];
uniform vec4 u_fog;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;  // metres along the normal, against self-shadowing speckle
out vec2 v_uv;
#ifdef PER_PIXEL
out vec4 v_color;
out vec3 v_world;
out vec3 v_normal;
#else
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_fog_color;
// The texel's multiplier: tint x light (all but the sun when shadows are on) x fog, and alpha.
out vec4 v_tint;
out vec3 v_add;  // emission and fog colour
#ifdef SHADOWS
out vec3 v_sun;  // the sun's share of the multiplier, before the shadow
#endif
#endif
#ifdef SHADOWS
out vec4 v_shadow;
out float v_shadow_fade;
// x strength, y texel size, z distance where the shadow starts to fade, w where it is gone.
uniform vec4 u_shadow;
#endif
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
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
#ifdef PER_PIXEL
    v_color = a_color;
    v_world = world.xyz;
    v_normal = n;
#else
    vec3 sun = u_light_color * max(dot(n, -u_light_direction), 0.0);
    vec3 light = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
#ifndef SHADOWS
    light += sun;
#endif
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_position_range[i].xyz - world.xyz;
        float d = length(to_light) / u_point_position_range[i].w;
        float fall = clamp(1.0 - d * d, 0.0, 1.0);
        light += u_point_color[i] * fall * fall * max(dot(n, to_light / max(length(to_light), 1e-4)), 0.0);
    }
    float fog = fog_factor(length(world.xyz - u_camera_position));
    vec4 tint = u_color * a_color;
    v_tint = vec4(tint.rgb * mix(vec3(1.0), light, u_lit) * fog, tint.a);
    v_add = u_emission * fog + u_fog_color * (1.0 - fog);
#ifdef SHADOWS
    v_sun = tint.rgb * sun * (u_lit * fog);
#endif
#endif
#ifdef SHADOWS
    v_shadow = u_shadow_matrix * (world + vec4(n * u_shadow_offset, 0.0));
    float distance_to_eye = length(world.xyz - u_camera_position);
    v_shadow_fade = clamp((distance_to_eye - u_shadow.z) / max(u_shadow.w - u_shadow.z, 1e-3), 0.0, 1.0);
#endif
    gl_Position = u_view_proj * world;
}
)";

const char* const mesh_fragment = R"(
in vec2 v_uv;
#ifdef PER_PIXEL
in vec4 v_color;
in vec3 v_world;
in vec3 v_normal;
#else
in vec4 v_tint;
in vec3 v_add;
#ifdef SHADOWS
in vec3 v_sun;
#endif
#endif
#ifdef SHADOWS
in vec4 v_shadow;
in float v_shadow_fade;
uniform highp sampler2DShadow u_shadow_map;
uniform vec4 u_shadow;
#endif
uniform sampler2D u_main_tex;
#ifdef PER_PIXEL
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_fog_color;
uniform float u_lit;
uniform float u_gloss;
uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform int u_point_count;
uniform vec4 u_point_position_range[4];
uniform vec3 u_point_color[4];
uniform vec4 u_fog;
float fog_factor(float d) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    float k = u_fog.y * d;
    if (u_fog.x < 2.5) return clamp(exp(-k), 0.0, 1.0);
    return clamp(exp(-k * k), 0.0, 1.0);
}
#endif
#ifdef SHADOWS
float sun_visibility() {
    vec3 p = v_shadow.xyz;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
#if SHADOW_TAPS == 1
    float lit = texture(u_shadow_map, p);
#else
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(u_shadow_map, p + vec3(vec2(x, y) * u_shadow.y, 0.0));
    lit *= 1.0 / 9.0;
#endif
    return mix(1.0 - u_shadow.x * (1.0 - lit), 1.0, v_shadow_fade);
}
#endif
out vec4 frag_color;
void main() {
#ifdef PER_PIXEL
    vec4 albedo = u_color * texture(u_main_tex, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    vec3 to_eye = u_camera_position - v_world;
    float distance = length(to_eye);
    float sun = max(dot(n, -u_light_direction), 0.0);
#ifdef SHADOWS
    if (sun > 0.0) sun *= sun_visibility();
#endif
    vec3 light = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5) + u_light_color * sun;
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_position_range[i].xyz - v_world;
        float d = length(to_light) / u_point_position_range[i].w;
        float fall = clamp(1.0 - d * d, 0.0, 1.0);
        light += u_point_color[i] * fall * fall * max(dot(n, to_light / max(length(to_light), 1e-4)), 0.0);
    }
    vec3 h = normalize(to_eye / max(distance, 1e-4) - u_light_direction);
    float highlight = pow(max(dot(n, h), 0.0), 48.0) * u_gloss * sun;
    vec3 lit = albedo.rgb * light + u_light_color * highlight;
    vec3 shaded = mix(albedo.rgb, lit, u_lit) + u_emission;
    frag_color = vec4(mix(u_fog_color, shaded, fog_factor(distance)), albedo.a);
#else
    vec4 texel = texture(u_main_tex, v_uv);
    vec3 shade = v_tint.rgb;
#ifdef SHADOWS
    shade += v_sun * sun_visibility();
#endif
    frag_color = vec4(texel.rgb * shade + v_add, texel.a * v_tint.a);
#endif
}
)";

// Depth from the sun for the shadow map: positions only.
const char* const depth_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_view_proj;
void main() {
    gl_Position = u_view_proj * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

const char* const depth_fragment = R"(
out vec4 frag_color;
void main() {
    frag_color = vec4(1.0);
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

// Plain colour, for quads with no texture: a texture read is the dearest part of a software
// rasteriser's fragment, even of a one-texel white texture.
const char* const stream_fragment_flat = R"(
in vec4 v_color;
uniform vec4 u_color;
out vec4 frag_color;
void main() {
    frag_color = u_color * v_color;
}
)";

// Triangles over the part of the screen where the sky shows more than its ground colour.
const char* const sky_vertex = R"(
uniform mat4 u_inverse_view_proj;
uniform vec2 u_region[9];
out vec3 v_direction;
void main() {
    vec2 p = u_region[gl_VertexID];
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
