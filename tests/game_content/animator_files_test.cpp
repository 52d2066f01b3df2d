// Animator graphs read from assets/animators/: the shipped ones load whole with the clips their
// code makes and the parameters their code sets; a graph that lacks what the code needs, or a
// file that is not there, is an error naming the file.
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.hpp"
#include "engine/platform/log.hpp"
#include "game/content/animator_files.hpp"
#include "game/content/enemy_robot_body.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/content/robot_model.hpp"

namespace {

// Keeps the text of the error-level lines that lines_since gives for a mark taken earlier with
// last_seq(), in log order. Lines of other levels are dropped, so a test judges only the errors
// its own loads caused.
std::vector<std::string> errors_since(std::uint64_t from) {
    std::vector<std::string> out;
    for (const auto& l : eng::log::lines_since(from))
        if (l.level == eng::log::Level::error)
            out.push_back(l.text);
    return out;
}

TEST(AnimatorFiles, TheShippedGraphsLoadWithEveryClipAndParameterTheCodeUses) {
    // The mark has to be taken before the three controllers are asked for; an error logged while
    // one of them loads would otherwise lie ahead of it and go unseen.
    const std::uint64_t from = eng::log::last_seq();
    // Each graph is paired with its exact number of states, so adding a state to a graph file or
    // dropping one means changing the number here too.
    const std::pair<std::shared_ptr<const eng::AnimatorController>, std::size_t> graphs[] = {
        {robot_locomotion_controller(), 23},
        {enemy_robot_controller(), 3},
        {enemy_snake_controller(), 2},
    };
    for (const auto& [graph, states] : graphs) {
        SCOPED_TRACE(graph->name());
        EXPECT_EQ(graph->states().size(), states);
        for (const eng::AnimatorState& s : graph->states())
            for (const eng::StateMotion& m : s.motions)
                EXPECT_NE(m.clip, nullptr) << s.name;
    }
    // Comparing with an empty vector, not just asking whether it is empty, makes a failure print
    // the error texts.
    EXPECT_EQ(errors_since(from), std::vector<std::string>{});
}

TEST(AnimatorFiles, WhatTheCodeNeedsAndTheGraphLacksIsAnErrorNamingTheFile) {
    const eng::ClipLibrary clips = clips_by_name({
        std::make_shared<eng::AnimationClip>("Coiled", 2.0f, true),
        std::make_shared<eng::AnimationClip>("Crawl", 1.0f, true),
    });
    using enum eng::AnimatorParameterType;
    struct Case {
        const char* file;
        AnimatorParameterName parameter;
        const char* error;
        std::size_t states;
    };
    // The wanted parameter is absent, then present with another type, then the whole file is
    // absent. The first two still expect both of the snake's states: a parameter error does not
    // empty the graph.
    const Case cases[] = {
        {"animators/enemy_snake",
         {"Coil", Bool},
         "Animator graph animators/enemy_snake has no "
         "parameter Coil (bool), which the game sets",
         2},
        {"animators/enemy_snake",
         {"IsMoving", Float},
         "Animator graph animators/enemy_snake: "
         "parameter IsMoving is not a float, as "
         "the game sets it",
         2},
        {"animators/no_such_graph",
         {"IsMoving", Bool},
         "Animator graph animators/no_such_graph refused: missing; it has no states",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::uint64_t from = eng::log::last_seq();
        const auto graph = load_animator(c.file, clips, std::span(&c.parameter, 1));
        // Even a missing file must give a graph object, one with no states, so callers get
        // something to hold and the log carries the refusal.
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->states().size(), c.states);
        const std::vector<std::string> errors = errors_since(from);
        // Stops here on an empty list, since front() needs an element. Only the first error is
        // compared; further ones are allowed.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.error);
    }
}

}  // namespace
