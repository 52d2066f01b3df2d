/*
 * Turns world triangles into a tiled Detour navigation mesh, and writes and reads that mesh as one
 * binary file. Sources are cut to an x/z rectangle if one is set and merged into one soup;
 * bake_navmesh derives a shared Recast configuration and a tile grid from the soup's bounds, and
 * bake_tile runs the Recast steps for one grid cell at a time. Cells that yield nothing are left
 * out, so the tile list can be shorter than the grid. Saving and parsing mirror each other field
 * by field.
 */
#include "engine/navigation/navmesh_build.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh_tile_check.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// Four characters without a terminator, so its size is exactly what save writes and parse
// compares.
constexpr char file_magic[4] = {'Z', 'N', 'A', 'V'};
// Parse accepts this value alone, so a change to the layout written by save needs a new number
// here.
constexpr std::uint32_t file_version = 1;
// Detour polygons hold at most six vertices; dtCreateNavMeshData refuses a larger limit.
constexpr int verts_per_poly = 6;

// Recast objects must go back through their own free functions. A further Recast type held in
// RcPtr needs an overload here.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// All sources as one soup, with a Recast area per triangle (0 = blocks only).
struct Soup {
    std::vector<float> verts;
    // Triangle t owns tris[3t] to tris[3t+2], areas[t] and tri_bounds[4t] to tri_bounds[4t+3], so
    // these three arrays must grow together.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<float> tri_bounds;  // min x, min z, max x, max z per triangle
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

Soup make_soup(const std::vector<NavMeshBuildSource>& sources, float max_slope) {
    Soup s;
    // The y part of a unit normal is the cosine of the slope, so a limit of 45 degrees gives about
    // 0.707 and steeper triangles fall below it.
    float walkable_y = std::cos(max_slope / 180.0f * RC_PI);
    for (const NavMeshBuildSource& src : sources) {
        // Indices count from the start of their own source. After a first source with 8 vertices,
        // index 2 of the next becomes 10.
        int base = static_cast<int>(s.verts.size() / 3);
        for (const Vector3& v : src.vertices)
            s.verts.insert(s.verts.end(), {v.x, v.y, v.z});
        bool walkable_area =
            src.area != area_not_walkable && src.area >= 0 && src.area < area_count;
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            std::uint32_t ia = src.indices[i], ib = src.indices[i + 1], ic = src.indices[i + 2];
            // A triangle naming a vertex its source lacks is dropped before anything is read
            // through it.
            if (ia >= src.vertices.size() || ib >= src.vertices.size() || ic >= src.vertices.size())
                continue;
            const Vector3 &a = src.vertices[ia], &b = src.vertices[ib], &c = src.vertices[ic];
            // Recast area ids are the area type + 1; the triangle must be flat enough (either
            // winding: hulls and authored meshes do not agree on one).
            Vector3 n = glm::cross(b - a, c - a);
            float len = glm::length(n);
            // A triangle without area has a zero normal; testing the length first avoids the
            // division and leaves it not flat.
            bool flat = len > 0.0f && std::abs(n.y) / len >= walkable_y;
            s.tris.insert(s.tris.end(), {base + static_cast<int>(ia), base + static_cast<int>(ib),
                                         base + static_cast<int>(ic)});
            // Steep or blocking triangles stay in the soup with the null area, because they must
            // still take up space in the voxels. Area type 0 is stored as 1 and type 2 as 3, which
            // keeps type 0 distinct from the null area.
            s.areas.push_back(walkable_area && flat ? static_cast<unsigned char>(src.area + 1)
                                                    : static_cast<unsigned char>(RC_NULL_AREA));
            Vector3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            s.tri_bounds.insert(s.tri_bounds.end(), {lo.x, lo.z, hi.x, hi.z});
        }
    }
    if (!s.verts.empty())
        rcCalcBounds(s.verts.data(), static_cast<int>(s.verts.size() / 3), s.bmin, s.bmax);
    return s;
}

// The part of a convex polygon on the inner side of one x or z line (Sutherland-Hodgman).
std::vector<Vector3> clip_polygon(const std::vector<Vector3>& poly, int axis, float at,
                                  bool keep_above) {
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector3& a = poly[i];
        const Vector3& b = poly[(i + 1) % poly.size()];
        // Points on the line count as inside for either side, so a polygon that only touches the
        // rectangle's edge keeps its points there.
        const bool a_in = keep_above ? a[axis] >= at : a[axis] <= at;
        const bool b_in = keep_above ? b[axis] >= at : b[axis] <= at;
        if (a_in)
            out.push_back(a);
        // One end is inside and the other is not, so the divisor cannot be zero. An edge from x =
        // 2 to x = 6 cut at 5 gets its new point at 0.75 of its length.
        if (a_in != b_in)
            out.push_back(a + (b - a) * ((at - a[axis]) / (b[axis] - a[axis])));
    }
    return out;
}

// The sources cut to the x/z rectangle, so a ground reaching to the horizon bakes only there.
std::vector<NavMeshBuildSource> clip_to_bounds(const std::vector<NavMeshBuildSource>& sources,
                                               const Vector2& lo, const Vector2& hi) {
    std::vector<NavMeshBuildSource> out;
    for (const NavMeshBuildSource& src : sources) {
        NavMeshBuildSource cut;
        cut.area = src.area;
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            if (src.indices[i] >= src.vertices.size() ||
                src.indices[i + 1] >= src.vertices.size() ||
                src.indices[i + 2] >= src.vertices.size())
                continue;
            std::vector<Vector3> poly = {src.vertices[src.indices[i]],
                                         src.vertices[src.indices[i + 1]],
                                         src.vertices[src.indices[i + 2]]};
            // Each cut works on the result of the one before. Axis 2 is z, whose limits sit in the
            // y of the two-component bounds. An emptied polygon passes through the remaining cuts
            // unchanged.
            poly = clip_polygon(poly, 0, lo.x, true);
            poly = clip_polygon(poly, 0, hi.x, false);
            poly = clip_polygon(poly, 2, lo.y, true);
            poly = clip_polygon(poly, 2, hi.y, false);
            if (poly.size() < 3)
                continue;
            const auto first = static_cast<std::uint32_t>(cut.vertices.size());
            cut.vertices.insert(cut.vertices.end(), poly.begin(), poly.end());
            // The cut polygon is still convex, so a fan from its first corner covers it: five
            // corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
            for (std::uint32_t k = 1; k + 1 < poly.size(); ++k)
                cut.indices.insert(cut.indices.end(), {first, first + k, first + k + 1});
        }
        if (!cut.indices.empty())
            out.push_back(std::move(cut));
    }
    return out;
}

// Builds the Detour data of one grid cell. An empty result stands both for a step that failed and
// for a cell with nothing walkable; bake_navmesh skips either.
std::vector<std::uint8_t> bake_tile(rcContext& ctx, const Soup& soup, const rcConfig& base, int tx,
                                    int ty, const NavMeshBuildSettings& st) {
    rcConfig cfg = base;
    float tile_w = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = soup.bmin[0] + static_cast<float>(tx) * tile_w;
    cfg.bmin[2] = soup.bmin[2] + static_cast<float>(ty) * tile_w;
    cfg.bmax[0] = cfg.bmin[0] + tile_w;
    cfg.bmax[2] = cfg.bmin[2] + tile_w;
    // The border lets geometry of the neighbouring cells take part in erosion and region building,
    // so that both sides of a tile edge come out alike. With 48 m tiles and a border of 6 cells of
    // 0.2 m, tile 1 covers 46.8 to 97.2 m from the origin.
    float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (std::size_t t = 0; t < soup.areas.size(); ++t) {
        const float* b = &soup.tri_bounds[t * 4];
        // Keeps triangles whose x/z box overlaps or touches the bordered tile. A large triangle
        // can therefore go into several tiles.
        if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), soup.tris.begin() + static_cast<std::ptrdiff_t>(t * 3),
                    soup.tris.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        areas.push_back(soup.areas[t]);
    }
    if (tris.empty())
        return {};
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *hf,
                              cfg.walkableClimb))
        return {};
    // This filter can make spans walkable again that the ledge filter has ruled out, so it has to
    // run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return {};
    // The compact heightfield holds all that later steps read, so the voxel spans can be released
    // early. The compact one must live on until the detail mesh has sampled its heights.
    hf.reset();
    // The order matters: erosion moves the walkable edge in by the agent's radius, the distance
    // field is measured on what remains, and the regions grow from that field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return {};
    if (cset->nconts == 0)
        return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return {};
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0)
        return {};
    // Detour area = area type; polygon flags carry the area's bit for area-mask filtering.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Undoes the offset of one added in make_soup: Recast area 3 becomes type 2 with flag 4.
        // The highest type, 15, still fits the 16-bit flags.
        int type = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(type);
        pmesh->flags[i] = static_cast<unsigned short>(1u << type);
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, not in the voxel counts held by the
    // configuration.
    p.walkableHeight = st.agent_height;
    p.walkableRadius = st.agent_radius;
    p.walkableClimb = st.agent_max_climb;
    p.tileX = tx;
    p.tileY = ty;
    // The mesh's own bounds no longer include the border, unlike those in the configuration. Its
    // vertices are cell counts from this corner, which the cell sizes below turn back into world
    // units.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
        return {};
    // Detour allocated the buffer, so it is copied out and then returned with dtFree.
    std::vector<std::uint8_t> out(data, data + size);
    dtFree(data);
    return out;
}

template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

template <class T>
bool take(std::string_view in, std::size_t& at, T& v) {
    // Needs a position no greater than the input's length, or the unsigned subtraction would wrap.
    // On failure neither the position nor the value changes.
    if (in.size() - at < sizeof(T))
        return false;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

std::vector<NavMeshBuildSource> collect_navmesh_sources(const World& world) {
    std::vector<NavMeshBuildSource> out;
    world.for_each_object(
        [&](GameObject& obj) {
            auto* mark = obj.get_component_in_parent<NavigationStatic>();
            if (!mark || !mark->enabled())
                return;
            for (Collider* c : obj.get_components<Collider>()) {
                Rigidbody* rb = c->attached_rigidbody();
                // Geometry moved by the simulation would leave the baked mesh stale, so colliders
                // on non-kinematic bodies are passed over, as are disabled ones and triggers.
                if (!c->enabled() || c->is_trigger() || (rb && !rb->is_kinematic()))
                    continue;
                NavMeshBuildSource src;
                src.area = mark->area();
                c->append_world_triangles(src.vertices, src.indices);
                if (!src.indices.empty())
                    out.push_back(std::move(src));
            }
        },
        false);
    return out;
}

std::optional<NavMeshData> bake_navmesh(const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBuildSettings& st) {
    // Both axes must have a positive extent; with only one set, the whole geometry is baked.
    const bool bounded = st.bounds_min.x < st.bounds_max.x && st.bounds_min.y < st.bounds_max.y;
    Soup soup = make_soup(bounded ? clip_to_bounds(sources, st.bounds_min, st.bounds_max) : sources,
                          st.agent_max_slope);
    if (soup.tris.empty()) {
        log::error("Navigation mesh bake: no geometry to bake");
        return std::nullopt;
    }
    rcConfig cfg{};
    // The lower limits keep the divisions below from meeting a zero or negative cell size.
    cfg.cs = std::max(st.cell_size, 0.01f);
    cfg.ch = std::max(st.cell_height, 0.01f);
    cfg.walkableSlopeAngle = st.agent_max_slope;
    // Rounding goes against the agent: height and radius up, climb down. With the defaults this
    // gives 20 cells of height, 4 of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agent_max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = verts_per_poly;
    // A tile is at least 16 cells wide, so a 1 m tile with 0.2 m cells becomes 3.2 m. The stored
    // tile width uses this count, not the requested size.
    cfg.tileSize = std::max(16, static_cast<int>(st.tile_size / cfg.cs));
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // All tiles share the full vertical range; bake_tile fills in x and z only.
    cfg.bmin[1] = soup.bmin[1];
    cfg.bmax[1] = soup.bmax[1];

    int gw = 0, gh = 0;
    rcCalcGridSize(soup.bmin, soup.bmax, cfg.cs, &gw, &gh);
    // Rounds up so that a partly filled last tile counts: 500 cells with 240 per tile give 3.
    int tiles_x = (gw + cfg.tileSize - 1) / cfg.tileSize;
    int tiles_y = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Tile and polygon numbers share 22 bits of a reference, with at most 14 for tiles. Six tiles
    // round up to 8 and take 3 bits, which leaves 19 bits for polygons.
    int tile_bits =
        std::min(static_cast<int>(
                     dtIlog2(dtNextPow2(static_cast<unsigned>(std::max(1, tiles_x * tiles_y))))),
                 14);
    NavMeshData data;
    // Must be the same corner from which bake_tile places its tiles.
    data.origin = {soup.bmin[0], soup.bmin[1], soup.bmin[2]};
    data.tile_width = data.tile_height = static_cast<float>(cfg.tileSize) * cfg.cs;
    data.max_tiles = 1 << tile_bits;
    data.max_polys = 1 << (22 - tile_bits);
    // Can only be true once the 14-bit cap has taken effect, above 16384 tiles.
    if (tiles_x * tiles_y > data.max_tiles) {
        log::errorf("Navigation mesh bake: {} tiles are too many; use larger tiles",
                    tiles_x * tiles_y);
        return std::nullopt;
    }
    rcContext ctx(false);
    for (int ty = 0; ty < tiles_y; ++ty)
        for (int tx = 0; tx < tiles_x; ++tx)
            if (auto tile = bake_tile(ctx, soup, cfg, tx, ty, st); !tile.empty())
                data.tiles.push_back(std::move(tile));
    if (data.tiles.empty()) {
        log::error("Navigation mesh bake: nothing walkable in the geometry");
        return std::nullopt;
    }
    return data;
}

bool NavMeshData::save(const std::filesystem::path& path) const {
    // The order of these writes is the file format, and parse reads in the same order.
    std::string out(file_magic, sizeof(file_magic));
    put(out, file_version);
    put(out, origin);
    put(out, tile_width);
    put(out, tile_height);
    put(out, max_tiles);
    put(out, max_polys);
    put(out, static_cast<std::uint32_t>(tiles.size()));
    for (const auto& t : tiles) {
        put(out, static_cast<std::uint32_t>(t.size()));
        out.append(reinterpret_cast<const char*>(t.data()), t.size());
    }
    return write_text_atomic(path, out);
}

std::optional<NavMeshData> NavMeshData::load(const std::filesystem::path& path) {
    std::optional<std::string> in = read_text(path);
    if (!in) {
        log::errorf("Navigation mesh {} could not be read", path.string());
        return std::nullopt;
    }
    std::string problem;
    std::optional<NavMeshData> d = parse(*in, problem);
    if (!d)
        log::errorf("Navigation mesh {} is damaged or not a navigation mesh: {}", path.string(),
                    problem);
    return d;
}

std::optional<NavMeshData> NavMeshData::parse(std::string_view in, std::string& problem) {
    NavMeshData d;
    std::size_t at = sizeof(file_magic);
    std::uint32_t version = 0, count = 0;
    // The length test comes first because both the comparison and take rely on the magic fitting
    // into the input.
    if (!(in.size() >= at && std::memcmp(in.data(), file_magic, at) == 0 && take(in, at, version) &&
          version == file_version)) {
        problem = "not a navigation mesh file of this version";
        return std::nullopt;
    }
    if (!(take(in, at, d.origin) && take(in, at, d.tile_width) && take(in, at, d.tile_height) &&
          take(in, at, d.max_tiles) && take(in, at, d.max_polys) && take(in, at, count))) {
        problem = "cut short";
        return std::nullopt;
    }
    problem = navmesh_grid_problem(d.tile_width, d.tile_height, d.max_tiles, d.max_polys);
    if (problem.empty() &&
        !(navmesh_coordinate_in_range(d.origin.x) && navmesh_coordinate_in_range(d.origin.y) &&
          navmesh_coordinate_in_range(d.origin.z)))
        problem = "origin out of range";
    // The grid check has already shown the tile budget to be positive, so the cast cannot turn a
    // negative number into a huge limit.
    if (problem.empty() && count > static_cast<std::uint32_t>(d.max_tiles))
        problem = "more tiles than the grid holds";
    for (std::uint32_t i = 0; problem.empty() && i < count; ++i) {
        std::uint32_t size = 0;
        if (!take(in, at, size) || in.size() - at < size) {
            problem = "tile " + std::to_string(i) + " cut short";
            break;
        }
        // A tile may start at any byte of the file, while its check reads the header in place and
        // needs alignment, so it is checked in its own copy.
        d.tiles.emplace_back(in.begin() + static_cast<std::ptrdiff_t>(at),
                             in.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        if (std::string t = navmesh_tile_problem(d.tiles.back(), d.max_polys); !t.empty())
            problem = "tile " + std::to_string(i) + ": " + t;
    }
    if (problem.empty() && at != in.size())
        problem = "data after the last tile";
    if (!problem.empty())
        return std::nullopt;
    return d;
}

}  // namespace eng
