#pragma once
// The class tables of the engine's and the game's components, set up together: every class is
// made creatable by name for prefab files, and the names the game sends and calls by are checked
// against the tables then.
#include <string_view>
#include <vector>

// Sets the tables up (once; again does no harm) and logs an error for each name without a
// receiver.
void register_game_classes();

// The names of game_names.hpp that no described class has an operation of, in list order.
std::vector<std::string_view> names_without_receiver();
