/*
 * Simulates an ad network's answers. Requests wait in a list until their latency has passed; step
 * then decides each outcome and posts the answer to a callback queue. The settings drive this and
 * can be read from and written to JSON.
 */
#include "engine/sdk/ad_network.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/application.hpp"
#include "engine/sdk/callback_queue.hpp"

namespace eng {

std::string_view network_name(AdNetworkId id) {
    return id == AdNetworkId::Google ? "google" : "unity";
}

namespace {

void note(std::string& errors, std::string_view field, std::string_view what) {
    if (!errors.empty())
        errors += "; ";
    errors += std::string(field) + ": " + std::string(what);
}

void read_number(const nlohmann::json& j, const char* field, float lo, float hi, float& out,
                 std::string& errors) {
    auto it = j.find(field);
    if (it == j.end())
        return;
    // Compared as double, before narrowing to float. An out-of-range value such as fill 1.5 is
    // reported and leaves `out` alone.
    if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
        note(errors, field,
             hi > 1e30f ? fmt::format("expected a number of at least {}", lo)
                        : fmt::format("expected a number from {} to {}", lo, hi));
        return;
    }
    out = it->get<float>();
}

void read_string(const nlohmann::json& j, const char* field, std::string& out,
                 std::string& errors) {
    auto it = j.find(field);
    if (it == j.end())
        return;
    if (!it->is_string()) {
        note(errors, field, "expected a string");
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

std::string apply_settings(const nlohmann::json& j, AdNetworkSettings& out) {
    if (!j.is_object())
        return "expected an object";
    // Each member is checked on its own, so one bad value does not stop the others from applying.
    std::string errors;
    if (auto it = j.find("online"); it != j.end()) {
        if (it->is_boolean())
            out.online = it->get<bool>();
        else
            note(errors, "online", "expected a boolean");
    }
    // Still fits in a float, and is above the 1e30 mark at which read_number leaves the upper
    // limit out of its message.
    constexpr float unbounded = 1e38f;
    read_number(j, "fill", 0.0f, 1.0f, out.fill, errors);
    read_number(j, "latency", 0.0f, unbounded, out.latency, errors);
    read_number(j, "video_length", 0.0f, unbounded, out.video_length, errors);
    read_string(j, "failure", out.failure, errors);
    read_string(j, "offline_failure", out.offline_failure, errors);
    return errors;
}

nlohmann::json settings_json(const AdNetworkSettings& s) {
    // Uses the same keys as apply_settings, so a new setting has to be added to both.
    return {{"online", s.online},
            {"fill", s.fill},
            {"latency", s.latency},
            {"failure", s.failure},
            {"offline_failure", s.offline_failure},
            {"video_length", s.video_length}};
}

AdNetwork::AdNetwork(AdNetworkId id, std::uint64_t seed) : id_(id) {
    // The id selects a different random stream, so networks given the same seed do not share one.
    random_.seed(seed, Random::default_stream + static_cast<std::uint64_t>(id));
}

bool AdNetwork::reachable() const {
    return settings_.online &&
           Application::internet_reachability() != NetworkReachability::NotReachable;
}

void AdNetwork::request(double now, Answer answer, bool subject_to_fill) {
    // The due time is fixed here: a request at 10 with latency 0.5 is due at 10.5 even if the
    // latency changes later. Reachability and fill are judged only when it falls due.
    pending_.push_back(Pending{now + settings_.latency, subject_to_fill, std::move(answer)});
}

void AdNetwork::step(double now, CallbackQueue& delivery) {
    if (pending_.empty())
        return;
    std::vector<Pending> due;
    // Requests still waiting move to the front in their original order; one due exactly at `now`
    // counts as due.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    // Stable, so requests with equal due times are answered in request order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& p : due) {
        bool filled = false;
        std::string message;
        // The network check comes first, so an offline request fails even if it is not subject to
        // fill. A random number is drawn only when fill is below 1 and applies, so other requests
        // leave the random sequence untouched.
        if (!reachable()) {
            message = settings_.offline_failure;
        } else if (!p.subject_to_fill || settings_.fill >= 1.0f ||
                   random_.value() < settings_.fill) {
            filled = true;
        } else {
            message = settings_.failure;
        }
        // Posted with its own copy of the outcome, since `due` is gone once step returns.
        delivery.post([answer = std::move(p.answer), filled, message = std::move(message)] {
            answer(filled, message);
        });
    }
}

}  // namespace eng
