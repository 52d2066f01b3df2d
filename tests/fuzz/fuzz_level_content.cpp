// Level objects as authored in assets/levels: any document is read or refused with a reason.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/content/level_content.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    nlohmann::json doc = nlohmann::json::parse(fuzz::bytes(data, size), nullptr, false);
    if (doc.is_discarded())
        return 0;
    const auto read = [](const nlohmann::json& level) {
        std::string error;
        if (!parse_level(level, error) && error.empty())
            std::abort();  // a refusal always says why
    };
    if (doc.is_object() && doc.contains("levels") && doc["levels"].is_array()) {
        for (const auto& level : doc["levels"])
            read(level);
    } else {
        read(doc);
    }
    return 0;
}
