/*
 * Runs the registered tests with console logging off and resources read from ZORVA_ASSETS_DIR.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::log::set_console(false);  // tests read the memory sink
    eng::Resources::set_root(ZORVA_ASSETS_DIR);
    return RUN_ALL_TESTS();
}
