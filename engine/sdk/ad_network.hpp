#pragma once
// The far side of an ad SDK: a network that answers load requests after a latency, fills a share
// of them, and fails them when it cannot be reached. Its behaviour is a set of settings, read from
// the assets at start and changed at run time by tests and the driver.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/random.hpp"

namespace eng {

class CallbackQueue;

enum class AdNetworkId { Google, Unity };
std::string_view network_name(AdNetworkId id);  // "google", "unity"

struct AdNetworkSettings {
    bool online = true;                             // the network's servers answer
    float fill = 1.0f;                              // share of loads that are filled, 0..1
    float latency = 0.5f;                           // seconds of unscaled time to an answer
    std::string failure = "No fill";                // message of a load that is not filled
    std::string offline_failure = "Network error";  // message of a load that found no network
    float video_length = 15.0f;  // seconds a video ad runs before it counts as watched
};

// Applies the members present in `j` (online, fill, latency, failure, offline_failure,
// video_length) to `out`. A member of the wrong type or out of range is left as it was and named
// in the returned error text ("fill: expected a number from 0 to 1"); empty when all applied.
std::string apply_settings(const nlohmann::json& j, AdNetworkSettings& out);
nlohmann::json settings_json(const AdNetworkSettings& s);

class AdNetwork {
  public:
    // filled is false on failure; message then says why.
    using Answer = std::function<void(bool filled, const std::string& message)>;

    AdNetwork(AdNetworkId id, std::uint64_t seed);

    AdNetworkId id() const { return id_; }
    AdNetworkSettings& settings() { return settings_; }
    const AdNetworkSettings& settings() const { return settings_; }
    // The device has a connection and the network's servers answer.
    bool reachable() const;

    // Asks for content at time `now`; `answer` is posted to the delivery queue once the latency
    // has passed. Requests that are not subject to fill (initialisation) only need a connection.
    void request(double now, Answer answer, bool subject_to_fill = true);
    // Answers the requests that are due at `now`, earliest first.
    void step(double now, CallbackQueue& delivery);
    std::size_t pending() const { return pending_.size(); }

  private:
    struct Pending {
        double due;
        bool subject_to_fill;
        Answer answer;
    };
    AdNetworkId id_;
    AdNetworkSettings settings_;
    Random random_;
    std::vector<Pending> pending_;  // in request order
};

}  // namespace eng
