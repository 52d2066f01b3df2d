/*
 * Shows a rotating promotion of one developer's games, as a banner or a frame. start loads the
 * list through GetGames if that has not happened yet, then either hides the panel or sets
 * RepeatPromo going. Each RepeatPromo puts the game at index on screen, records its name and store
 * link and moves index on; OpenPromoGame opens the recorded link. The list has to be loaded before
 * the cycle can show anything, as RepeatPromo does nothing on an empty one.
 */
#include "game/services/zorva_cross_promotion.hpp"

#include <optional>

#include "engine/core/field_codec.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/promo_developer_file.hpp"
#include "game/content/promo_icon.hpp"
#include "game/core/game_names.hpp"
#include "game/frontend/active_switch.hpp"
#include "game/frontend/open_link.hpp"

std::string_view developer_name(Developers d) {
    switch (d) {
        case Developers::Palvex:
            return "Palvex";
        case Developers::Quintor:
            return "Quintor";
        case Developers::Ormid:
            return "Ormid";
        case Developers::Telvan:
            return "Telvan";
        case Developers::Nuvex:
            return "Nuvex";
    }
    // Reached only by a value outside the enum, such as a number cast to it; the fallback name
    // still gives GetGames a path to build.
    return "Palvex";
}

void Zorva_CrossPromotion::describe(eng::ClassDescriber& d) {
    d.op("GetGames", &Zorva_CrossPromotion::GetGames);
    d.op("RepeatPromo", &Zorva_CrossPromotion::RepeatPromo);
    d.op("OpenPromoGame", &Zorva_CrossPromotion::OpenPromoGame);
    d.field("EnabePromotion", &Zorva_CrossPromotion::EnabePromotion);
    d.field("Developr", &Zorva_CrossPromotion::Developr);
    d.field("PromoType", &Zorva_CrossPromotion::PromoType);
    d.field("RepeatRate", &Zorva_CrossPromotion::RepeatRate);
    d.field("PromotionPanel", &Zorva_CrossPromotion::PromotionPanel);
    d.field("BannerPanel", &Zorva_CrossPromotion::BannerPanel);
    d.field("FramePanel", &Zorva_CrossPromotion::FramePanel);
    d.field("Icon_banner", &Zorva_CrossPromotion::Icon_banner);
    d.field("Icon_frame", &Zorva_CrossPromotion::Icon_frame);
    d.field("Name_banner", &Zorva_CrossPromotion::Name_banner);
    d.field("StoreAppPage", &Zorva_CrossPromotion::StoreAppPage);
    d.field("promoLink", &Zorva_CrossPromotion::promoLink);
    d.field("promoName", &Zorva_CrossPromotion::promoName);
    d.field("index", &Zorva_CrossPromotion::index);
}

void Zorva_CrossPromotion::start() {
    if (!Initialized)
        GetGames();
    // With nothing to show the panel stays hidden rather than cycling an empty list.
    if (!EnabePromotion || PromoGames.empty()) {
        set_active(PromotionPanel, false);
        return;
    }
    invoke_repeating(actions::RepeatPromo, 1.0f, RepeatRate);
    set_active(PromotionPanel, true);
    set_active(BannerPanel, PromoType == Promo::Banner);
    set_active(FramePanel, PromoType == Promo::Frame);
}

void Zorva_CrossPromotion::GetGames() {
    const std::string row(developer_name(Developr));
    const std::string path = "CrossPromotion/Developers/" + row;
    const std::optional<std::string> text = eng::Resources::load_text(path);
    DeveloperFile = text.value_or("");
    if (!text)
        eng::log::warningf("Zorva_CrossPromotion: developer file {} not found in the assets", path);
    // Built apart and published whole, so no instance ever sees half a list.
    std::vector<Games> games;
    for (PromoEntry& e : read_developer_file(DeveloperFile, path)) {
        eng::SpritePtr icon = load_promo_icon("CrossPromotion/Icons/" + row + "/" + e.BundleID);
        if (!icon)
            icon = promo_icon_placeholder();
        // The strings are moved out of the entry here, so the icon path above has to be built from
        // BundleID first.
        games.emplace_back(std::move(e.Name), std::move(icon), std::move(e.BundleID),
                           std::move(e.AppID));
    }
    // A missing file has been reported above, so this warning is kept for a file that is there but
    // yields no game.
    if (text && games.empty())
        eng::log::warningf("Zorva_CrossPromotion: {} lists no game; the promotion stays hidden",
                           path);
    PromoGames = std::move(games);
    // Set even when the list came out empty, so start does not repeat a failed load; a direct call
    // to GetGames still reads the file again.
    Initialized = true;
}

void Zorva_CrossPromotion::RepeatPromo() {
    if (PromoGames.empty())
        return;
    // index is a described field and may not fit the loaded list; a value outside it restarts at
    // the first game.
    if (index < 0 || index >= static_cast<int>(PromoGames.size()))
        index = 0;
    const Games& game = PromoGames[static_cast<std::size_t>(index)];
    if (PromoType == Promo::Banner) {
        if (eng::Image* icon = Icon_banner.get())
            icon->sprite = game.Icon;
        if (eng::Text* name = Name_banner.get())
            name->text = game.Name;
    } else if (eng::Image* icon = Icon_frame.get()) {
        icon->sprite = game.Icon;
    }
    // Recorded before index moves on, so OpenPromoGame opens the game on display, not the next
    // one.
    promoName = game.Name;
    promoLink = StoreAppPage + game.BundleID;
    // With three games index runs 0, 1, 2, 0; with a single one it stays 0.
    index = index + 1 == static_cast<int>(PromoGames.size()) ? 0 : index + 1;
}

void Zorva_CrossPromotion::OpenPromoGame() {
    // Before the first game is shown there is no page to open.
    if (promoLink.empty())
        return;
    OpenLink(promoLink);
}
