// Interface markup: any text gives runs whose texts, joined, are the stripped text, and no run
// is empty.
#include <cstdlib>

#include "engine/ui/rich_text.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    const std::string_view text = fuzz::bytes(data, size);
    std::string joined;
    for (const eng::TextRun& r : eng::parse_rich_text(text, eng::colors::white)) {
        if (r.text.empty())
            std::abort();
        joined += r.text;
    }
    if (joined != eng::strip_rich_text(text) || joined.size() > text.size())
        std::abort();
    return 0;
}
