/*
 * Runs the GoogleTest tests after configuring logging and the asset root they share.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "tests/support/build_paths.hpp"

int main(int argc, char** argv) {
    // Strips GoogleTest's own flags from argv.
    testing::InitGoogleTest(&argc, argv);
    eng::log::set_console(false);  // tests read the memory sink
    eng::Resources::set_root(test::assets_dir());
    return RUN_ALL_TESTS();
}
