/*
 * Reads four addresses from one JSON asset and returns them by value. Load parses the text once
 * and passes each member to read, which fills one string or logs an error, so a bad member does
 * not cost the others.
 */
#include "game/frontend/frontend_links.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

namespace {

constexpr const char* resource = "frontend/links.json";

void read(const nlohmann::json& j, const char* member, std::string& out) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_string()) {
        eng::log::errorf("FrontendLinks: {}: {} missing or not a string", resource, member);
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

FrontendLinks FrontendLinks::Load() {
    FrontendLinks links;
    const std::optional<std::string> text = eng::Resources::load_text(resource);
    // With exceptions turned off, malformed text parses to a discarded value, and absent text
    // gives a null one. Neither is an object, so the single test below covers both.
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        eng::log::errorf("FrontendLinks: {} {}; no address can be opened", resource,
                         text ? "is not a JSON object" : "not found in the assets");
        return links;
    }
    read(j, "privacyPolicy", links.privacyPolicy);
    read(j, "termsAndConditions", links.termsAndConditions);
    read(j, "storeAppPage", links.storeAppPage);
    read(j, "developerPage", links.developerPage);
    return links;
}
