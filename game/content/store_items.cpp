/*
 * Reads the store's goods from JSON into plain records. The loader passes each array element to
 * the single-item parser, which turns a reader exception into an empty result and a message, so
 * one bad item does not stop the rest.
 */
#include "game/content/store_items.hpp"

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

std::optional<StoreItemData> parse_store_item(const nlohmann::json& entry, std::string& error) {
    try {
        const JsonReader r(entry, "", "item");
        StoreItemData item;
        item.Name = r.string("Name");
        item.ItemKey = r.string("ItemKey");
        item.Price = r.integer("Price", 0);
        item.AmountToGive = r.integer("AmountToGive", 0);
        item.Icon = r.string("Icon");
        return item;
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::vector<StoreItemData> load_store_items(std::string_view resource) {
    std::vector<StoreItemData> out;
    std::string damage;
    const std::optional<nlohmann::json> j = read_authored_json(resource, "items", true, damage);
    if (!j) {
        eng::log::errorf("Store items {} refused: {}", resource, damage);
        return out;
    }
    const nlohmann::json& items = (*j)["items"];
    // The index logged is the position in the file, not in the result. If entry 1 of three is
    // refused, entry 2 ends up at out[1], so positions in the returned list must not be taken as
    // file positions.
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string error;
        if (std::optional<StoreItemData> item = parse_store_item(items[i], error))
            out.push_back(std::move(*item));
        else
            eng::log::errorf("Store items {} entry {} refused: {}", resource, i, error);
    }
    return out;
}
