// The cross-promotion's developer files: any document gives a list of whole entries whose bundle
// identifiers are package names (they become resource paths and store addresses).
#include <cstdlib>

#include "game/content/promo_developer_file.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    for (const PromoEntry& e : read_developer_file(fuzz::bytes(data, size), "fuzz"))
        if (e.Name.empty() || !is_package_name(e.BundleID))
            std::abort();
    return 0;
}
