/*
 * Builds a promotion panel in one of two looks and connects it to the Zorva_CrossPromotion that
 * runs it. build_cross_promotion makes the component first, then the button that serves as the
 * panel, and lets banner_style or frame_style fill it. The style function stores the icon, and for
 * the banner the name, in the component, which is how the component reaches them later.
 */
#include "game/scenes/cross_promotion_ui.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/promo_icon.hpp"
#include "game/core/game_names.hpp"
#include "game/frontend/frontend_links.hpp"
#include "game/scenes/frontend_ui.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

// What an icon slot shows until the first game comes round.
eng::Image* icon_slot(GameObject* parent, const ui_build::Place& place) {
    eng::Image* slot = ui_build::image("Icon", parent, eng::colors::white, place);
    slot->raycast_target = false;
    // Keeps a picture that is not square from being stretched to the slot.
    slot->preserve_aspect = true;
    slot->sprite = promo_icon_placeholder();
    return slot;
}

eng::Image* decoration(const std::string& name, GameObject* parent, eng::Color color,
                       const ui_build::Place& place) {
    eng::Image* img = ui_build::image(name, parent, color, place);
    img->raycast_target = false;
    return img;
}

eng::Text* caption(const std::string& name, GameObject* parent, const std::string& content,
                   const ui_build::Place& place, int size, eng::Color color) {
    eng::Text* t = ui_build::text(name, parent, content, place, size);
    t->raycast_target = false;
    t->color = color;
    return t;
}

// Lays out the icon on the left and three lines of text in the width that remains.
void banner_style(Zorva_CrossPromotion& promo, GameObject* panel, Vector2 size) {
    GameObject* banner = ui_build::panel("BannerPanel", panel, true);
    // A 520 by 120 panel gives an icon of 100 spanning x 10 to 110; the text then starts at 130
    // and is 370 wide, which leaves 20 at the right edge.
    const float icon = size.y - 20.0f;
    eng::Image* slot = icon_slot(banner, {{0.0f, 0.5f}, {10.0f + icon * 0.5f, 0.0f}, {icon, icon}});
    const float text_x = 30.0f + icon;
    const float text_w = size.x - text_x - 20.0f;
    caption("Tag", banner, "MORE GAMES",
            {{0.0f, 1.0f}, {text_x + text_w * 0.5f, -28.0f}, {text_w, 36.0f}}, 24,
            frontend_ui::gold)
        ->font_style = eng::FontStyle::bold;
    // Left empty here and handed to the component as Name_banner below.
    eng::Text* name = caption("Name", banner, "",
                              {{0.0f, 0.5f}, {text_x + text_w * 0.5f, -4.0f}, {text_w, 50.0f}}, 40,
                              eng::colors::white);
    name->font_style = eng::FontStyle::bold;
    caption("Action", banner, "Tap to play free",
            {{0.0f, 0.0f}, {text_x + text_w * 0.5f, 24.0f}, {text_w, 32.0f}}, 24,
            {0.8f, 0.86f, 0.95f, 1.0f});
    // Runs after the three captions exist, so one loop aligns them all to the left.
    for (eng::Text* t : banner->get_components_in_children<eng::Text>())
        t->alignment = eng::TextAnchor::middle_left;
    promo.BannerPanel = banner;
    promo.Icon_banner = slot;
    promo.Name_banner = name;
}

void frame_style(Zorva_CrossPromotion& promo, GameObject* panel, Vector2 size) {
    GameObject* frame = ui_build::panel("FramePanel", panel, true);
    // For a panel 224 wide the icon is 200 and the gold square behind it 212, so 6 units of gold
    // show on each side. The square is made first so that the icon lies over it.
    const float side = size.x - 24.0f;
    decoration("Frame", frame, frontend_ui::gold,
               {{0.5f, 1.0f}, {0.0f, -(side * 0.5f + 12.0f)}, {side + 12.0f, side + 12.0f}});
    eng::Image* slot =
        icon_slot(frame, {{0.5f, 1.0f}, {0.0f, -(side * 0.5f + 12.0f)}, {side, side}});
    eng::Text* tag = caption("Tag", frame, "MORE GAMES",
                             {{0.5f, 0.0f}, {0.0f, 24.0f}, {size.x, 32.0f}}, 17, frontend_ui::gold);
    tag->font_style = eng::FontStyle::bold;
    tag->wrap = false;
    promo.FramePanel = frame;
    promo.Icon_frame = slot;
}

}  // namespace

Zorva_CrossPromotion* build_cross_promotion(GameObject* parent, Promo style, Developers developer,
                                            const ui_build::Place& place, eng::AudioSource& click) {
    // The component gets an object of its own, so hiding the panel does not switch it off too.
    auto* promo = GameObject::create("CrossPromotion")->add_component<Zorva_CrossPromotion>();
    promo->EnabePromotion = true;
    promo->Developr = developer;
    promo->PromoType = style;
    promo->StoreAppPage = FrontendLinks::Load().storeAppPage;

    // The panel's own image is the tap target; the pieces on it let presses through.
    eng::Button* tap = ui_build::button("PromotionPanel", parent, "", place);
    GameObject* panel = &tap->game_object();
    panel->get_component<eng::Image>()->color = {0.05f, 0.07f, 0.13f, 0.85f};
    // The button brings its own label, which would lie among the captions of the style.
    if (eng::Transform* label = panel->transform().find("Text"))
        label->game_object().set_active(false);
    // The sound is added before the call that opens the store page.
    tap->on_click.add_listener(eng::persistent_call(click, actions::Play));
    tap->on_click.add_listener(eng::persistent_call(*promo, actions::OpenPromoGame));
    promo->PromotionPanel = panel;
    if (style == Promo::Banner)
        banner_style(*promo, panel, place.size);
    else
        frame_style(*promo, panel, place.size);
    return promo;
}
