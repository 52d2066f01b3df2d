#pragma once
// The maker's other games in a small panel of a menu screen: the developer's list is read once
// per run, then the panel cycles through the games every few seconds, showing each icon (and, in
// the banner style, its name); a tap on the panel opens the shown game's store page.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Developer accounts; the row name is also the name of its resources.
enum class Developers { Palvex = 0, Quintor = 1, Ormid = 2, Telvan = 3, Nuvex = 4 };
std::string_view developer_name(Developers d);

enum class Promo { Banner = 0, Frame = 1 };

struct Games {
    Games(std::string name, eng::SpritePtr icon, std::string bundle_id, std::string app_id)
        : Name(std::move(name)),
          Icon(std::move(icon)),
          BundleID(std::move(bundle_id)),
          AppID(std::move(app_id)) {}

    std::string Name;
    eng::SpritePtr Icon;   // a plain tile when the icon resource is missing
    std::string BundleID;  // a package name (checked when read)
    std::string AppID;     // kept from the file; nothing reads it
};

class Zorva_CrossPromotion : public eng::Behaviour {
    ENG_COMPONENT(Zorva_CrossPromotion)
    static void describe(eng::ClassDescriber& d);

    bool EnabePromotion = false;
    Developers Developr = Developers::Palvex;
    Promo PromoType = Promo::Banner;
    float RepeatRate = 5.0f;  // seconds between two games
    eng::Ref<eng::GameObject> PromotionPanel;
    eng::Ref<eng::GameObject> BannerPanel;
    eng::Ref<eng::GameObject> FramePanel;
    eng::Ref<eng::Image> Icon_banner;
    eng::Ref<eng::Image> Icon_frame;
    eng::Ref<eng::Text> Name_banner;
    // Setting: the store's app-details page, to which the bundle identifier is appended.
    std::string StoreAppPage;
    std::string DeveloperFile;  // the text of the developer file last loaded

    // Loaded by the first instance that runs, with its developer, for the whole run.
    static inline bool Initialized = false;
    static inline std::vector<Games> PromoGames;

    std::string promoLink;
    std::string promoName;
    int index = 0;  // the next game to show

    void start() override;

    void GetGames();
    void RepeatPromo();
    void OpenPromoGame();
};
