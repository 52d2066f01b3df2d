#include <gtest/gtest.h>

#include "engine/platform/log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::log::set_console(false);  // tests read the memory sink
    return RUN_ALL_TESTS();
}
