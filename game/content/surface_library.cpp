/*
 * Turns authored surface descriptions into textures and materials. Recipes are parsed once into a
 * static list, lookups by name return pointers into it, and textures are painted on first request
 * and cached. Materials are made anew at each call but share the cached texture. Problems in the
 * data end in a log line and a missing surface, not in an exception for the caller.
 */
#include "game/content/surface_library.hpp"

#include <map>
#include <set>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* surface_file = "surfaces/surfaces";

SurfaceRecipe read_surface(const JsonReader& r) {
    SurfaceRecipe s;
    s.name = r.string("name");
    s.pattern = r.string("pattern");
    // Checked here because paint_surface paints any name it does not recognise as painted metal,
    // which would hide a misspelling.
    if (!known_surface_pattern(s.pattern))
        r.field_fail("pattern", "unknown pattern \"" + s.pattern + "\"");
    s.size = r.integer("size", 16);
    // A power of two has a single bit set, so clearing its lowest bit leaves zero: 256 & 255 is 0,
    // while 48 & 47 is 32 and is refused. Zero would pass this test, but the lower bound of 16
    // already excludes it.
    if (s.size > 1024 || (s.size & (s.size - 1)) != 0)
        r.field_fail("size", "expected a power of two from 16 to 1024");
    s.tile_metres = r.number("tile_metres", 0.01f, 1000.0f);
    s.seed = static_cast<std::uint32_t>(r.integer("seed", 0));
    s.base = r.color("base");
    s.accent = r.color("accent");
    s.detail = r.color("detail");
    s.noise = r.number("noise", 0.0f, 1.0f);
    s.panels = r.has("panels") ? r.integer("panels", 1) : 1;
    if (s.panels > 64)
        r.field_fail("panels", "expected 1 to 64");
    s.lit = r.number_or("lit", 0.0f, 0.0f, 1.0f);
    s.glossiness = r.number("glossiness", 0.0f, 1.0f);
    return s;
}

std::vector<SurfaceRecipe> load_recipes() {
    std::vector<SurfaceRecipe> out;
    std::string damage;
    const std::optional<json> j = read_authored_json(surface_file, "surfaces", true, damage);
    if (!j) {
        eng::log::errorf("Surfaces {}.json refused: {}", surface_file, damage);
        return out;
    }
    const json& list = (*j)["surfaces"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string error;
        if (std::optional<SurfaceRecipe> s = parse_surface(list[i], error))
            out.push_back(std::move(*s));
        else
            eng::log::errorf("Surfaces {}.json entry {} refused: {}", surface_file, i, error);
    }
    return out;
}

// A linear search in which the first of two equal names wins. The pointer stays valid because the
// list is static and is not changed after loading.
const SurfaceRecipe* find_recipe(std::string_view name) {
    for (const SurfaceRecipe& s : surface_recipes())
        if (s.name == name)
            return &s;
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        eng::log::errorf("Surfaces: no surface named '{}' in {}.json; drawn untextured", name,
                         surface_file);
    return nullptr;
}

}  // namespace

std::optional<SurfaceRecipe> parse_surface(const json& entry, std::string& error) {
    try {
        return read_surface(JsonReader(entry, "", "surface"));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::vector<SurfaceRecipe>& surface_recipes() {
    static const std::vector<SurfaceRecipe> entries = load_recipes();
    return entries;
}

eng::TexturePtr surface_texture(std::string_view name) {
    static std::map<std::string, eng::TexturePtr, std::less<>> painted;
    if (auto it = painted.find(name); it != painted.end())
        return it->second;
    // An unknown name is not cached, so each request for it searches the list again; only the log
    // line is limited to one.
    const SurfaceRecipe* recipe = find_recipe(name);
    if (recipe == nullptr)
        return nullptr;
    eng::TexturePtr tex = paint_surface(*recipe);
    painted.emplace(std::string(name), tex);
    return tex;
}

eng::MaterialPtr surface_material(std::string_view surface, const std::string& material_name,
                                  const eng::Color& tint, const eng::Vector2& metres) {
    auto m = std::make_shared<eng::Material>(material_name);
    m->set_color(tint);
    const SurfaceRecipe* recipe = find_recipe(surface);
    if (recipe == nullptr)
        return m;
    m->set_main_texture(surface_texture(surface));
    // The number of repeats across the mesh: 12 x 6 metres with tile_metres 3 gives a scale of 4 x
    // 2. The reader's minimum of 0.01 keeps the divisor above zero.
    m->set_main_texture_scale(metres / recipe->tile_metres);
    m->set_float("_Glossiness", recipe->glossiness);
    return m;
}
