/*
 * Stores a material's named properties and flattens them into the block that draws read.
 * Properties live in small lists searched linearly, and each setter that affects drawing writes
 * its value and then calls compile(), which rebuilds the whole block from the lists, the shader
 * name and the queue. A new setter must do the same, or draws keep the old values.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace eng {
namespace {

// The pointer goes into the list, so it is valid only until the next property is added.
template <class T>
const T* find_prop(const std::vector<std::pair<std::string, T>>& props, std::string_view name) {
    for (const auto& [key, value] : props)
        if (key == name)
            return &value;
    return nullptr;
}

template <class T>
void put_prop(std::vector<std::pair<std::string, T>>& props, std::string_view name, T value) {
    for (auto& [key, v] : props) {
        if (key == name) {
            v = std::move(value);
            return;
        }
    }
    props.emplace_back(std::string(name), std::move(value));
}

// Leaves `out` untouched when the name is missing, which is how the block's defaults survive
// compile().
template <class T>
void read_prop(const std::vector<std::pair<std::string, T>>& props, std::string_view name, T& out) {
    if (const T* v = find_prop(props, name))
        out = *v;
}

}  // namespace

const MaterialBlock& MaterialBlock::fallback() {
    static const MaterialBlock block;
    return block;
}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    compile();
}

void Material::compile() {
    // Starting from a fresh block keeps values of an earlier state from lingering.
    MaterialBlock b;
    read_prop(colors_, "_Color", b.color);
    read_prop(colors_, "_EmissionColor", b.emission);
    read_prop(floats_, "_Glossiness", b.gloss);
    read_prop(textures_, "_MainTex", b.main_texture);
    b.uv_transform = {main_scale_.x, main_scale_.y, main_offset_.x, main_offset_.y};
    b.render_queue = render_queue_;
    b.transparent = render_queue_ >= queue_transparent;
    static constexpr std::string_view unlit[] = {"Unlit", "UI", "Sprites", "Particles", "Skybox"};
    // Matching is by prefix, so "Particles/Additive" is unlit here and additive below, while
    // "Standard" is lit.
    b.lit = std::none_of(std::begin(unlit), std::end(unlit),
                         [&](std::string_view p) { return shader_.starts_with(p); });
    b.additive = shader_.find("Additive") != std::string::npos;
    b.sky = shader_.starts_with("Skybox");
    read_prop(colors_, "_SkyColor", b.sky_top);
    read_prop(colors_, "_HorizonColor", b.sky_horizon);
    read_prop(colors_, "_GroundColor", b.sky_ground);
    read_prop(colors_, "_SunColor", b.sun_color);
    read_prop(floats_, "_SunSize", b.sun_size);
    read_prop(floats_, "_Exposure", b.exposure);
    // Assigns into the existing member, so pointers to the block stay good.
    block_ = std::move(b);
}

void Material::set_shader(std::string shader) {
    shader_ = std::move(shader);
    compile();
}

void Material::set_main_texture_offset(const Vector2& o) {
    main_offset_ = o;
    compile();
}

void Material::set_main_texture_scale(const Vector2& s) {
    main_scale_ = s;
    compile();
}

void Material::set_render_queue(int q) {
    // The stored value is the clamped one: 6000 becomes 5000. Transparency follows from it, so
    // 2999 is opaque and 3000 is not.
    render_queue_ = std::clamp(q, 0, 5000);
    compile();
}

bool Material::has_float(std::string_view name) const {
    return find_prop(floats_, name) != nullptr;
}

float Material::get_float(std::string_view name) const {
    const float* v = find_prop(floats_, name);
    return v ? *v : 0.0f;
}

void Material::set_float(std::string_view name, float v) {
    put_prop(floats_, name, v);
    compile();
}

bool Material::has_color(std::string_view name) const {
    return find_prop(colors_, name) != nullptr;
}

// White stands for any missing name, even where the block has another default: an unset
// "_EmissionColor" reads white here but black in the block.
Color Material::get_color(std::string_view name) const {
    const Color* c = find_prop(colors_, name);
    return c ? *c : colors::white;
}

void Material::set_color(std::string_view name, const Color& c) {
    put_prop(colors_, name, c);
    compile();
}

// True also for a texture set to null, as the entry itself is what counts.
bool Material::has_texture(std::string_view name) const {
    return find_prop(textures_, name) != nullptr;
}

TexturePtr Material::get_texture(std::string_view name) const {
    const TexturePtr* t = find_prop(textures_, name);
    return t ? *t : nullptr;
}

void Material::set_texture(std::string_view name, TexturePtr t) {
    put_prop(textures_, name, std::move(t));
    compile();
}

// The compiled block is copied along, so no compile() is needed. Textures stay shared with the
// source, and copying a copy appends the suffix again.
MaterialPtr Material::instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace eng
