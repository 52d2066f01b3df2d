#pragma once
// A developer file of the cross-promotion: an XML list of the developer's games, each entry with
// "name", "bundleid" and "appid" elements, in the order they are shown. The list is the
// document's last element (a trailing comment or processing instruction is not it); document
// type declarations are never read, so no entity of the file's choosing is expanded.
#include <string>
#include <string_view>
#include <vector>

struct PromoEntry {
    std::string Name;
    std::string BundleID;
    std::string AppID;
};

// The entries that are whole; each one skipped (an element missing, an empty name, a bundle
// identifier that is not a package name) and a document that does not parse are warnings naming
// `source` and the entry. Never throws.
std::vector<PromoEntry> read_developer_file(std::string_view text, std::string_view source);

// A package name: dot-separated non-empty parts of letters, digits and '_'. Only such an
// identifier may become part of a resource path or a store address.
bool is_package_name(std::string_view id);
