/*
 * Checks textures made in code and the packing of several into one atlas. Pixels are read back and
 * compared with the colours they were made from, both in a single texture and at the place where
 * the atlas says a sprite lies, so the stored image and the reported rectangles have to agree.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_atlas.hpp"

using namespace eng;

namespace {

TEST(Texture, GeneratedPatterns) {
    auto checker = Texture::checker("Check", 4, 4, 2, colors::black, colors::white);
    EXPECT_EQ(checker->get_pixel(0, 0), colors::black);
    // Cells are 2 pixels wide, so x = 2 is the next cell and changes colour, while (2, 2) is one
    // step in both directions and is black again.
    EXPECT_EQ(checker->get_pixel(2, 0), colors::white);
    EXPECT_EQ(checker->get_pixel(2, 2), colors::black);
    auto grad = Texture::gradient("Sky", 1, 3, colors::black, colors::white);
    EXPECT_EQ(grad->get_pixel(0, 0), colors::black);
    EXPECT_EQ(grad->get_pixel(0, 2), colors::white);
    // The middle of three rows is halfway: 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(grad->get_pixel(0, 1).to_bytes()[0], 128);
    // Outside the image reads clear and writes nothing.
    EXPECT_EQ(grad->get_pixel(5, 5), colors::clear);
    grad->set_pixel(-1, 0, colors::red);
    // 1 by 3 pixels of 4 bytes each make 12, so the write outside did not grow the image.
    EXPECT_EQ(grad->pixels().size(), 12u);
}

TEST(SpriteAtlas, PacksImagesWithoutOverlapAndFindsThemByName) {
    auto atlas = SpriteAtlas::pack("Icons",
                                   {{"coin", Texture::solid("coin", 8, 8, colors::yellow)},
                                    {"gem", Texture::solid("gem", 6, 10, colors::cyan)},
                                    {"heart", Texture::solid("heart", 8, 4, colors::red)}},
                                   1, 16);
    const auto coin = atlas->get_sprite("coin");
    const auto gem = atlas->get_sprite("gem");
    const auto heart = atlas->get_sprite("heart");
    // Stops the test here if a sprite is missing, since all three are dereferenced below.
    ASSERT_TRUE(coin && gem && heart);
    EXPECT_FALSE(coin->rect().overlaps(heart->rect()));
    EXPECT_FALSE(gem->rect().overlaps(heart->rect()));
    for (const auto& s : atlas->sprites()) {
        const Rect r = s->rect();
        // The rect is in atlas pixels and its corner is the image's first pixel. If it began in
        // the padding, this would read another colour.
        const Color at = atlas->texture()->get_pixel(static_cast<int>(r.x), static_cast<int>(r.y));
        // Yellow is given as bytes, the form the atlas holds it in, so the exact comparison is not
        // upset by rounding.
        EXPECT_EQ(at, s->name() == "coin"  ? Color::from_bytes(255, 235, 4)
                      : s->name() == "gem" ? colors::cyan
                                           : colors::red);
        EXPECT_EQ(s->texture(), atlas->texture());
    }
    EXPECT_EQ(atlas->get_sprite("missing"), nullptr);
    const Rect uv = coin->uv_rect();
    // The uv rect is a fraction of the whole atlas: the coin's 8 pixels over the atlas width,
    // whatever size packing chose.
    EXPECT_NEAR(uv.width, 8.0f / static_cast<float>(atlas->texture()->width()), 1e-6f);
}

}  // namespace
