#pragma once
// An authored JSON file of assets/ whose top object holds a list (an array or an object of
// named entries) under `key`: the loaders' shared first step.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The file's whole JSON; nothing, with `damage` saying why ("missing", "not valid JSON",
// "expected an object with a \"levels\" array"), when it cannot be used.
std::optional<nlohmann::json> read_authored_json(std::string_view resource, const char* key,
                                                 bool key_holds_array, std::string& damage);
