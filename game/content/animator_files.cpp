/*
 * Loads an animator graph from JSON and compares its parameters with those the caller names.
 * load_animator gets the graph from read_graph, which answers a missing, too deeply nested or
 * unusable file with one log line and a graph made from the resource's name alone, so the result
 * is not null. clips_by_name builds the table through which the graph's clips are found.
 */
#include "game/content/animator_files.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/json_nesting.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

namespace {

const char* type_name(eng::AnimatorParameterType type) {
    switch (type) {
        case eng::AnimatorParameterType::Float:
            return "float";
        case eng::AnimatorParameterType::Int:
            return "int";
        case eng::AnimatorParameterType::Bool:
            return "bool";
        case eng::AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

std::shared_ptr<eng::AnimatorController> read_graph(std::string_view resource,
                                                    const eng::ClipLibrary& clips) {
    std::optional<std::string> text = eng::Resources::load_text(resource);
    std::string error;
    if (!text) {
        error = "missing";
    } else if (eng::json_nested_deeper_than(*text)) {
        // Refused from the text alone, before parse builds a document that deep.
        error = "nested too deep";
    } else {
        try {
            // Two failures are told apart here: a null graph falls through to the log below with
            // whatever from_json put in error, while a JSON exception goes to the catch.
            if (auto graph =
                    eng::AnimatorController::from_json(nlohmann::json::parse(*text), clips, error))
                return graph;
        } catch (const nlohmann::json::exception&) {
            error = "not valid JSON";
        }
    }
    eng::log::errorf("Animator graph {} refused: {}; it has no states", resource, error);
    return std::make_shared<eng::AnimatorController>(std::string(resource));
}

}  // namespace

// Null clips are left out, and of two clips with the same name the later one replaces the earlier.
eng::ClipLibrary clips_by_name(
    std::initializer_list<std::shared_ptr<const eng::AnimationClip>> clips) {
    eng::ClipLibrary library;
    for (const auto& clip : clips)
        if (clip)
            library[clip->name()] = clip;
    return library;
}

std::shared_ptr<eng::AnimatorController> load_animator(
    std::string_view resource, const eng::ClipLibrary& clips,
    std::span<const AnimatorParameterName> parameters) {
    auto graph = read_graph(resource, clips);
    for (const AnimatorParameterName& p : parameters) {
        // A negative index means not found and must be ruled out before the cast to size_t, which
        // would turn -1 into a huge index. A mismatch is only logged; the graph is returned either
        // way.
        const int index = graph->find_parameter(p.name);
        if (index < 0)
            eng::log::errorf("Animator graph {} has no parameter {} ({}), which the game sets",
                             resource, p.name, type_name(p.type));
        else if (graph->parameters()[static_cast<std::size_t>(index)].type != p.type)
            eng::log::errorf("Animator graph {}: parameter {} is not a {}, as the game sets it",
                             resource, p.name, type_name(p.type));
    }
    return graph;
}
