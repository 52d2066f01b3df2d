/*
 * Loads a text resource, parses it and checks the one required key, stopping at the first step
 * that fails. The damage text is written only on failure.
 */
#include "game/content/authored_json.hpp"

#include "engine/platform/resources.hpp"

std::optional<nlohmann::json> read_authored_json(std::string_view resource, const char* key,
                                                 bool key_holds_array, std::string& damage) {
    std::optional<std::string> text = eng::Resources::load_text(resource);
    if (!text) {
        damage = "missing";
        return std::nullopt;
    }
    // The false turns parse exceptions off, so bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        damage = "not valid JSON";
        return std::nullopt;
    }
    // The key is tested before indexing because [] on a non-const object would insert a missing
    // one.
    if (!j.is_object() || !j.contains(key) ||
        (key_holds_array ? !j[key].is_array() : !j[key].is_object())) {
        damage = std::string("expected an object with a \"") + key + "\" " +
                 (key_holds_array ? "array" : "object");
        return std::nullopt;
    }
    return j;
}
