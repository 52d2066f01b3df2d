/*
 * Tries the platform's opener first and shows the toast only when that reports failure.
 */
#include "game/frontend/open_link.hpp"

#include "engine/platform/application.hpp"
#include "game/frontend/zorva_toast.hpp"

bool OpenLink(const std::string& url) {
    if (eng::Application::open_url(url))
        return true;
    Zorva_Toast::Say(Zorva_Toast::NoLinkText);
    return false;
}
