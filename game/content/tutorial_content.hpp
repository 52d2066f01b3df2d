#pragma once
// The tutorial as authored in assets/levels/tutorial.json: the career level that carries it and
// its steps in order, each an action the player must take (see TutorialAction) and the message
// that asks for it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/tutorial_steps.hpp"

struct TutorialStep {
    TutorialAction action = TutorialAction::move;
    std::string text;
};

struct AuthoredTutorial {
    int level = 1;  // career level number
    std::vector<TutorialStep> steps;
};

// Nothing, with `error` naming the field, when the tutorial is malformed.
std::optional<AuthoredTutorial> parse_tutorial(const nlohmann::json& j, std::string& error);
// The shipped tutorial; nothing, after an error naming the file, when it cannot be read.
std::optional<AuthoredTutorial> load_tutorial();
