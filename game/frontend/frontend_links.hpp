#pragma once
// The addresses the front end opens outside the game, read from "frontend/links.json" in the
// assets: the privacy policy and the terms (consent dialog), the store's app-details page, to
// which the app's identifier is appended (rate link), and the maker's developer page.
#include <string>

struct FrontendLinks {
    std::string privacyPolicy;
    std::string termsAndConditions;
    std::string storeAppPage;
    std::string developerPage;

    // A missing file or member leaves that address empty (opening it is refused), each
    // reported as an error.
    static FrontendLinks Load();
};
