#pragma once
// The world's surfaces, authored in assets/surfaces/surfaces.json as parameters of procedural
// patterns (game/content/surface_textures.hpp) and painted once per process when first asked
// for. {"surfaces": [{"name", "pattern", "size", "tile_metres", "seed", "base", "accent",
// "detail", "noise", "panels" (optional), "lit" (optional), "glossiness"}]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material.hpp"
#include "game/content/surface_textures.hpp"

// One surface object; nothing, with `error` naming the field, when it is malformed.
std::optional<SurfaceRecipe> parse_surface(const nlohmann::json& entry, std::string& error);
// The authored surfaces; one that cannot be read is logged (file and entry) and left out.
const std::vector<SurfaceRecipe>& surface_recipes();

// The painted texture of a surface, or null (logged once per name) for an unknown one.
eng::TexturePtr surface_texture(std::string_view name);
// A new material "<material_name>" showing the surface tinted by `tint`, its texture repeating
// every tile_metres along `metres` (how many metres the mesh's 0..1 texture span covers; for
// meshes whose texture coordinates are already in metres, pass 1 x 1). Without the surface
// the material is the plain tint.
eng::MaterialPtr surface_material(std::string_view surface, const std::string& material_name,
                                  const eng::Color& tint = eng::colors::white,
                                  const eng::Vector2& metres = eng::Vector2{1.0f});
