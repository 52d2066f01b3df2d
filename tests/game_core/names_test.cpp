// The names the game sends messages, calls operations and fires animation events by each have a
// receiver among the class tables: a renamed operation fails here, not silently in play.
#include <gtest/gtest.h>

#include "engine/core/class_info.hpp"
#include "game/core/game_names.hpp"
#include "game/scenes/game_classes.hpp"

namespace {

TEST(GameNames, EveryNameTheGameSendsHasAReceiverInTheClassTables) {
    register_game_classes();
    EXPECT_GT(eng::ClassInfo::all().size(), 100u);
    EXPECT_EQ(names_without_receiver(), std::vector<std::string_view>{});
}

}  // namespace
