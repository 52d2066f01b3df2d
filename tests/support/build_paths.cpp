/*
 * Hands out paths fixed at compile time by the build's macros, as string literals valid for the
 * whole run.
 */
#include "tests/support/build_paths.hpp"

namespace test {

const char* assets_dir() {
    return ZORVA_SOURCE_DIR "/assets";
}

const char* zorva_binary() {
    return ZORVA_BINARY_PATH;
}

const char* artifacts_root() {
    return ZORVA_ARTIFACTS_DIR;
}

const char* source_dir() {
    return ZORVA_SOURCE_DIR;
}

}  // namespace test
