// Animation clips and state machines from their JSON documents, then sampled: a document is
// read or refused with a reason, and what is read can be played.
// Input: {"clips": [clip, ...], "controller": controller}.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_controller.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    nlohmann::json doc = nlohmann::json::parse(fuzz::bytes(data, size), nullptr, false);
    if (!doc.is_object())
        return 0;
    eng::ClipLibrary clips;
    if (auto list = doc.find("clips"); list != doc.end() && list->is_array()) {
        for (const auto& j : *list) {
            std::string error;
            auto clip = eng::AnimationClip::from_json(j, error);
            if (!clip) {
                if (error.empty())
                    std::abort();
                continue;
            }
            for (float t : {0.0f, clip->length() * 0.5f, clip->length(), clip->length() * 2.0f})
                (void)clip->root_delta(0.0f, t);
            clips[clip->name()] = clip;
        }
    }
    if (auto c = doc.find("controller"); c != doc.end()) {
        std::string error;
        auto controller = eng::AnimatorController::from_json(*c, clips, error);
        if (!controller && error.empty())
            std::abort();
    }
    return 0;
}
