#include "engine/render/material.hpp"

#include <algorithm>

namespace eng {
namespace {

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

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

bool Material::lit() const {
    static constexpr std::string_view unlit[] = {"Unlit", "UI", "Sprites", "Particles", "Skybox"};
    return std::none_of(std::begin(unlit), std::end(unlit),
                        [&](std::string_view p) { return shader_.starts_with(p); });
}

bool Material::additive() const {
    return shader_.find("Additive") != std::string::npos;
}

void Material::set_render_queue(int q) {
    render_queue_ = std::clamp(q, 0, 5000);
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
}

bool Material::has_color(std::string_view name) const {
    return find_prop(colors_, name) != nullptr;
}

Color Material::get_color(std::string_view name) const {
    const Color* c = find_prop(colors_, name);
    return c ? *c : colors::white;
}

void Material::set_color(std::string_view name, const Color& c) {
    put_prop(colors_, name, c);
}

bool Material::has_texture(std::string_view name) const {
    return find_prop(textures_, name) != nullptr;
}

TexturePtr Material::get_texture(std::string_view name) const {
    const TexturePtr* t = find_prop(textures_, name);
    return t ? *t : nullptr;
}

void Material::set_texture(std::string_view name, TexturePtr t) {
    put_prop(textures_, name, std::move(t));
}

MaterialPtr Material::instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace eng
