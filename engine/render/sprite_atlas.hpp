#pragma once
// Many small images packed into one texture (UI icons), looked up by name.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/sprite.hpp"

namespace eng {

class SpriteAtlas {
  public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    // Packs the images row by row into one texture at most `max_width` wide, `padding` pixels
    // apart, and makes one sprite per image under its name.
    static std::shared_ptr<SpriteAtlas> pack(
        std::string name, const std::vector<std::pair<std::string, TexturePtr>>& images,
        int padding = 1, int max_width = 1024);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    // A sprite of the same name is replaced.
    void add(SpritePtr sprite);
    // Null (and an error log naming the atlas) when there is none of that name.
    SpritePtr get_sprite(std::string_view name) const;
    bool contains(std::string_view name) const;
    const std::vector<SpritePtr>& sprites() const { return sprites_; }

  private:
    std::string name_;
    TexturePtr texture_;
    std::vector<SpritePtr> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace eng
