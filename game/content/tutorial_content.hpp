#pragma once
// The tutorial as authored in assets/levels/tutorial.json: the career level that carries it and
// its steps in order, each an action the player must take (see TutorialAction) and the message
// that asks for it. The first-person levels play the same level with the gun always raised and
// no jump, punch or car controls, so there only the steps with a first-person message are taken.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/tutorial_steps.hpp"

struct TutorialStep {
    TutorialAction action = TutorialAction::move;
    std::string text;
    std::string first_person_text;  // empty: the step is not taken in first person
};

struct AuthoredTutorial {
    int level = 1;  // career level number
    std::vector<TutorialStep> steps;

    // The steps taken in first person, each with its first-person message.
    std::vector<TutorialStep> first_person_steps() const;
};

// Nothing, with `error` naming the field, when the tutorial is malformed.
std::optional<AuthoredTutorial> parse_tutorial(const nlohmann::json& j, std::string& error);
// The shipped tutorial; nothing, after an error naming the file, when it cannot be read.
std::optional<AuthoredTutorial> load_tutorial();
