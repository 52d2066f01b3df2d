// Bakes a navigation mesh from a description of static geometry and writes the mesh file the game
// loads with NavMesh::load. The geometry file is JSON:
//   {"boxes":  [{"center":[x,y,z], "size":[x,y,z], "rotation":[x,y,z], "area":0}, ...],
//    "meshes": [{"vertices":[[x,y,z], ...], "indices":[0,1,2, ...], "area":0}, ...]}
// (rotation in degrees and area optional). Boxes and meshes become flagged static colliders of a
// scene, so the bake sees exactly what a scene's bake would.
#include <chrono>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh_build.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/platform/file_io.hpp"

namespace {

using nlohmann::json;

// Reads a member through its field codec; an absent member keeps the default.
template <class T>
std::string read(const json& j, const char* key, T& out) {
    if (!j.contains(key))
        return {};
    std::string err = eng::FieldCodec<T>::from_json(j[key], out);
    return err.empty() ? err : std::string(key) + ": " + err;
}

std::string place(eng::GameObject& obj, int area) {
    auto* mark = obj.add_component<eng::NavigationStatic>();
    if (area < 0 || area >= eng::area_count)
        return "area " + std::to_string(area) + " is out of 0.." +
               std::to_string(eng::area_count - 1);
    mark->set_area(area);
    return {};
}

// The entries of a list member (absent: none); an error when it is not an array of objects.
std::string entries(const json& doc, const char* key, json& out) {
    out = doc.value(key, json::array());
    if (!out.is_array())
        return std::string(key) + " must be an array";
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!out[i].is_object())
            return std::string(key) + "[" + std::to_string(i) + "] must be an object";
    return {};
}

// Lays the geometry out as objects; returns an error naming the entry, or nothing.
std::string lay_out(const json& doc) {
    if (!doc.is_object())
        return "the geometry file must hold a JSON object";
    json boxes, meshes;
    if (std::string err = entries(doc, "boxes", boxes); !err.empty())
        return err;
    if (std::string err = entries(doc, "meshes", meshes); !err.empty())
        return err;
    std::size_t index = 0;
    for (const json& b : boxes) {
        eng::Vector3 center{0.0f}, size{1.0f};
        eng::Quaternion rotation = eng::quat_identity();
        int area = eng::area_walkable;
        std::string err = read(b, "center", center) + read(b, "size", size) +
                          read(b, "rotation", rotation) + read(b, "area", area);
        auto* obj = eng::GameObject::create("Box");
        obj->transform().set_position_and_rotation(center, rotation);
        obj->add_component<eng::BoxCollider>()->set_size(size);
        err += place(*obj, area);
        if (!err.empty())
            return "boxes[" + std::to_string(index) + "]: " + err;
        ++index;
    }
    index = 0;
    for (const json& m : meshes) {
        std::vector<eng::Vector3> vertices;
        std::vector<std::uint32_t> indices;
        int area = eng::area_walkable;
        std::string err =
            read(m, "vertices", vertices) + read(m, "indices", indices) + read(m, "area", area);
        auto* obj = eng::GameObject::create("Mesh");
        auto* mesh = obj->add_component<eng::MeshCollider>();
        mesh->set_mesh(std::move(vertices), std::move(indices));
        if (err.empty() && mesh->triangle_count() == 0)
            err = "no whole triangles in range";
        err += place(*obj, area);
        if (!err.empty())
            return "meshes[" + std::to_string(index) + "]: " + err;
        ++index;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes a navigation mesh file from static geometry"};
    std::string input, output;
    eng::NavMeshBuildSettings settings;
    app.add_option("geometry", input, "JSON geometry file")->required();
    app.add_option("-o,--out", output, "navigation mesh file to write")->required();
    app.add_option("--agent-radius", settings.agent_radius)->check(CLI::PositiveNumber);
    app.add_option("--agent-height", settings.agent_height)->check(CLI::PositiveNumber);
    app.add_option("--max-climb", settings.agent_max_climb)->check(CLI::NonNegativeNumber);
    app.add_option("--max-slope", settings.agent_max_slope)->check(CLI::Range(0.0f, 90.0f));
    app.add_option("--cell-size", settings.cell_size)->check(CLI::PositiveNumber);
    app.add_option("--tile-size", settings.tile_size)->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    std::optional<std::string> text = eng::read_text(input);
    if (!text) {
        std::fprintf(stderr, "navmesh_bake: cannot read %s\n", input.c_str());
        return 1;
    }
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "navmesh_bake: %s is not valid JSON\n", input.c_str());
        return 1;
    }
    eng::World world;
    if (std::string err = lay_out(doc); !err.empty()) {
        std::fprintf(stderr, "navmesh_bake: %s: %s\n", input.c_str(), err.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    std::optional<eng::NavMeshData> data =
        eng::bake_navmesh(eng::collect_navmesh_sources(world), settings);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!data || !data->save(output)) {
        std::fprintf(stderr, "navmesh_bake: no mesh written\n");
        return 1;
    }
    std::printf("navmesh_bake: %zu tiles in %.1f ms -> %s\n", data->tiles.size(), ms,
                output.c_str());
    return 0;
}
