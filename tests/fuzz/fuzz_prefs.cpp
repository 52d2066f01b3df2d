// The preference store on any prefs.json: it loads or starts empty, and what it saves loads
// back the same.
#include <cstdlib>

#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    fuzz::clear_scratch();
    const auto file = fuzz::scratch() / "prefs.json";
    eng::write_text_atomic(file, fuzz::bytes(data, size));
    eng::Prefs prefs(file);
    const auto entries = prefs.entries();
    if (!prefs.save())
        std::abort();
    eng::Prefs again(file);
    const auto back = again.entries();
    if (back.size() != entries.size())
        std::abort();
    for (std::size_t i = 0; i < back.size(); ++i)
        if (back[i].key != entries[i].key || back[i].value != entries[i].value)
            std::abort();
    fuzz::forget_log();
    return 0;
}
