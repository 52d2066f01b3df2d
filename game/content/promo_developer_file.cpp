/*
 * Turns the text of an XML game list into entries, judging each game on its own so that one bad
 * entry does not cost the others. The text is parsed, the list element is found from the end of
 * the document, and each child element must then pass the checks in turn. Problems go to the log
 * and not to the caller, so an empty result can mean a broken document, a missing list or no
 * usable game.
 */
#include "game/content/promo_developer_file.hpp"

#include <pugixml.hpp>

#include "engine/platform/log.hpp"

namespace {

bool package_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Gives back a null node when the document holds no element, which the caller's plain truth test
// catches.
pugi::xml_node last_element(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.last_child(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

}  // namespace

bool is_package_name(std::string_view id) {
    if (id.empty())
        return false;
    // True at the start and after each dot, so ".a" and "a..b" fail at a dot and "a." fails at the
    // return.
    bool part_empty = true;
    for (char c : id) {
        if (c == '.') {
            if (part_empty)
                return false;
            part_empty = true;
        } else if (package_char(c)) {
            part_empty = false;
        } else {
            return false;
        }
    }
    return !part_empty;
}

std::vector<PromoEntry> read_developer_file(std::string_view text, std::string_view source) {
    std::vector<PromoEntry> entries;
    pugi::xml_document doc;
    // The default options keep document type declarations out of the tree and expand only the
    // predefined and numeric character references.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        eng::log::warningf("Zorva_CrossPromotion: {}: not a readable XML document ({} at byte {})",
                           source, parsed.description(), parsed.offset);
        return entries;
    }
    const pugi::xml_node list = last_element(doc);
    if (!list) {
        eng::log::warningf("Zorva_CrossPromotion: {}: no list of games", source);
        return entries;
    }
    int number = 0;
    for (pugi::xml_node game = list.first_child(); game; game = game.next_sibling()) {
        if (game.type() != pugi::node_element)
            continue;
        // Counted before the checks, so the number in a warning is the game's place in the file,
        // from 1, with skipped games included.
        ++number;
        const pugi::xml_node name = game.child("name");
        const pugi::xml_node bundle = game.child("bundleid");
        const pugi::xml_node app = game.child("appid");
        if (!name || !bundle || !app) {
            eng::log::warningf("Zorva_CrossPromotion: {}: game {} skipped: {} missing", source,
                               number,
                               !name     ? "name"
                               : !bundle ? "bundleid"
                                         : "appid");
            continue;
        }
        PromoEntry e{name.text().get(), bundle.text().get(), app.text().get()};
        if (e.Name.empty()) {
            eng::log::warningf("Zorva_CrossPromotion: {}: game {} skipped: empty name", source,
                               number);
            continue;
        }
        if (!is_package_name(e.BundleID)) {
            eng::log::warningf(
                "Zorva_CrossPromotion: {}: game {} skipped: bundleid \"{}\" is not a package name",
                source, number, e.BundleID);
            continue;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}
