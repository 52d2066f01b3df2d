#pragma once
// The coin store's items, authored in assets/store/items.json:
// {"items": [{"Name", "ItemKey", "Price" (coins, 0 or more), "AmountToGive", "Icon" (an icon of
//   hud_icons)}]}
// What an item gives is decided by its key (frontend/store_deliveries.hpp), not by the file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct StoreItemData {
    std::string Name;
    std::string ItemKey;
    int Price = 0;
    int AmountToGive = 0;
    std::string Icon;
};

inline constexpr std::string_view store_items_file = "store/items.json";

// One item; nothing, with `error` naming the field, when it is malformed.
std::optional<StoreItemData> parse_store_item(const nlohmann::json& entry, std::string& error);

// The items of `resource` in file order. A malformed entry is refused with an error naming the
// file and entry; the others are kept. A missing or damaged file gives no items (logged).
std::vector<StoreItemData> load_store_items(std::string_view resource = store_items_file);
