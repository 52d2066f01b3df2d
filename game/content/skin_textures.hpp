#pragma once
// The skin textures of one robot, painted from its RobotSkin, and the atlas layout that the
// robot, car and snake meshes map their UVs into.
//
// Every skin texture is one atlas of three columns, 256 x 128 texels: the armour (u 0..0.5, a
// square with the skin's pattern; each face of a part shows all of it, with a bevelled seam at
// its edge), the frame (u 0.5..0.75, ribbed metal) and the glow (u 0.75..1, visors, lights). A mesh
// part names its zone; the texture set on its material decides the look.
#include <string>

#include "engine/math/rect.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

struct RobotSkin;

namespace eng {
class MeshBuilder;
}

enum class SkinZone { armour, frame, glow };

// The part of the texture a zone covers, inset by half a texel so filtering stays inside.
eng::Rect skin_zone_rect(SkinZone zone);

// Appends `mesh` placed by `transform` with its UVs squeezed into `zone`.
void append_in_zone(eng::MeshBuilder& builder, const eng::Mesh& mesh, const eng::Matrix4& transform,
                    SkinZone zone);

// The textures of one robot. The robot's body of every model, model 2's second body part
// ("_robot2"), model 1's head, the snake's scales ("_snake") and the snake's belly and crest
// ("_gurv").
struct SkinTextures {
    eng::TexturePtr robot;
    eng::TexturePtr robot_part2;
    eng::TexturePtr head;
    eng::TexturePtr snake;
    eng::TexturePtr gurv;
};

inline constexpr int skin_texture_width = 256;
inline constexpr int skin_texture_height = 128;

// Paints the textures of `skin`; their names start with `name`.
SkinTextures paint_skin_textures(const RobotSkin& skin, const std::string& name);

// The textures of robot `index` (0..11) of robot_skins(), painted on first use and kept for the
// process; an index outside the robots gives the first robot's.
const SkinTextures& skin_textures(int index);
