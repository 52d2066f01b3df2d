#pragma once
// Surface description shared by renderers: shader name, colour `_Color`, texture `_MainTex` with
// offset and scale, render queue, and named float, colour and texture properties. Renderers share
// one material until a renderer's own copy is asked for (Renderer::material()). Every change
// compiles the properties into the material's block, which is what draws read.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material_block.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
  public:
    static constexpr int queue_geometry = 2000;
    static constexpr int queue_transparent = 3000;

    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void set_shader(std::string shader);

    // `_Color` (white unless set).
    Color color() const { return block_.color; }
    void set_color(const Color& c) { set_color("_Color", c); }
    // `_MainTex` and its placement in texture coordinates.
    TexturePtr main_texture() const { return block_.main_texture; }
    void set_main_texture(TexturePtr t) { set_texture("_MainTex", std::move(t)); }
    Vector2 main_texture_offset() const { return main_offset_; }
    void set_main_texture_offset(const Vector2& o);
    Vector2 main_texture_scale() const { return main_scale_; }
    void set_main_texture_scale(const Vector2& s);

    int render_queue() const { return render_queue_; }
    void set_render_queue(int q);
    bool transparent() const { return block_.transparent; }
    void set_transparent(bool on) { set_render_queue(on ? queue_transparent : queue_geometry); }

    // Named properties. Missing ones read as 0, white and null.
    bool has_float(std::string_view name) const;
    float get_float(std::string_view name) const;
    void set_float(std::string_view name, float v);
    bool has_color(std::string_view name) const;
    Color get_color(std::string_view name) const;
    void set_color(std::string_view name, const Color& c);
    bool has_texture(std::string_view name) const;
    TexturePtr get_texture(std::string_view name) const;
    void set_texture(std::string_view name, TexturePtr t);

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& color_properties() const { return colors_; }
    const std::vector<std::pair<std::string, TexturePtr>>& textures() const { return textures_; }

    // A copy named "<name> (Instance)", as a renderer's own material is.
    MaterialPtr instantiate() const;

    // The properties as draws read them (its address stays for the material's life).
    const MaterialBlock& block() const { return block_; }

  private:
    void compile();

    std::string name_;
    std::string shader_;
    Vector2 main_offset_{0.0f};
    Vector2 main_scale_{1.0f};
    int render_queue_ = queue_geometry;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, TexturePtr>> textures_;
    MaterialBlock block_;
};

}  // namespace eng
