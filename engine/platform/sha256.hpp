#pragma once
// SHA-256 digests, as the save file's integrity check uses them.
#include <string>
#include <string_view>

namespace eng {

// The digest of the bytes of `data` as 64 lower-case hex digits.
std::string sha256_hex(std::string_view data);

}  // namespace eng
