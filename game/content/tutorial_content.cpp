/*
 * Reads the tutorial into an ordered list of steps and derives from it the shorter list for first
 * person. Loading passes the document through the parser, and a failure in either stage gives an
 * empty optional and one logged message.
 */
#include "game/content/tutorial_content.hpp"

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

namespace {
constexpr const char* tutorial_file = "levels/tutorial";
}

std::optional<AuthoredTutorial> parse_tutorial(const nlohmann::json& j, std::string& error) {
    try {
        const JsonReader r(j, "", "tutorial");
        AuthoredTutorial t;
        t.level = r.integer("level", 1);
        r.each("steps", [&](const JsonReader& s) {
            const std::string name = s.string("action");
            // Names are resolved during parsing, so one misspelt action rejects the whole
            // tutorial.
            const std::optional<TutorialAction> action = tutorial_action_named(name);
            if (!action)
                s.field_fail("action", "unknown action \"" + name + "\"");
            // A missing `first_person` becomes an empty string, the mark by which
            // first_person_steps() drops the step.
            t.steps.push_back(
                {*action, s.string("text"), s.has("first_person") ? s.string("first_person") : ""});
        });
        if (t.steps.empty())
            r.field_fail("steps", "expected at least one step");
        return t;
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::vector<TutorialStep> AuthoredTutorial::first_person_steps() const {
    std::vector<TutorialStep> kept;
    // The first-person message goes into both text members, so code that shows `text` need not
    // know the mode.
    for (const TutorialStep& step : steps)
        if (!step.first_person_text.empty())
            kept.push_back({step.action, step.first_person_text, step.first_person_text});
    return kept;
}

std::optional<AuthoredTutorial> load_tutorial() {
    std::string damage;
    std::optional<AuthoredTutorial> t;
    if (const auto j = read_authored_json(tutorial_file, "steps", true, damage))
        t = parse_tutorial(*j, damage);
    if (!t)
        eng::log::errorf("Tutorial {}.json refused: {}", tutorial_file, damage);
    return t;
}
