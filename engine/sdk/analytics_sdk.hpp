#pragma once
// Stand-in for the device's analytics SDK: the asynchronous dependency check, the collection
// switch, user properties and events. Events go to analytics.jsonl in the data folder (one JSON
// object a line: time, name, parameter, value) and stay in memory for the driver and tests.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/sdk/callback_queue.hpp"

namespace eng {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view dependency_status_name(DependencyStatus status);
std::optional<DependencyStatus> dependency_status_from_name(std::string_view name);

struct AnalyticsEvent {
    std::string time;  // local clock, "yyyy-MM-ddTHH:mm:ss"
    std::string name;
    std::string parameter;
    std::string value;
};

class AnalyticsSdk {
  public:
    struct Settings {
        // What the dependency check reports.
        DependencyStatus dependency_status = DependencyStatus::Available;
        // How long the check takes on its own thread (real time).
        std::chrono::milliseconds check_latency{0};
    };

    static AnalyticsSdk& instance();
    ~AnalyticsSdk();

    void configure(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    // Starts the check-and-fix on a thread of its own and returns at once. The continuation
    // gets the status on the game thread, in the first frame after the check completed.
    void check_and_fix_dependencies_async(std::function<void(DependencyStatus)> continuation);
    // Waits until every started check has completed and posted its continuation.
    void wait_for_checks();
    // Check threads not yet joined; finished ones are joined when the next check starts, so a
    // game that checks on every level load keeps at most one.
    std::size_t check_threads() const { return workers_.size(); }

    // Collection is on at start, as on the device. While it is off, events and user properties
    // are dropped.
    void set_analytics_collection_enabled(bool on) { collection_enabled_ = on; }
    bool analytics_collection_enabled() const { return collection_enabled_; }

    void set_user_property(const std::string& name, const std::string& value);
    std::optional<std::string> user_property(const std::string& name) const;
    const std::map<std::string, std::string>& user_properties() const { return properties_; }

    void log_event(const std::string& name, const std::string& parameter, const std::string& value);
    // The most recent events (at most `kept_events`; the file keeps them all), oldest first.
    // Event number first_event_index() is events()[0].
    static constexpr std::size_t kept_events = 4096;
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    std::size_t first_event_index() const { return events_dropped_; }

    // Back to the state of a fresh process; checks still running are stopped and never report.
    void reset();

    // Continuations waiting for the game thread; drained by AnalyticsDelivery.
    CallbackQueue& delivery() { return delivery_; }

  private:
    AnalyticsSdk();

    Settings settings_;
    bool collection_enabled_ = true;
    std::map<std::string, std::string> properties_;
    std::deque<AnalyticsEvent> events_;
    std::size_t events_dropped_ = 0;  // a long session would otherwise grow without end

    CallbackQueue delivery_;
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void join_finished_workers();
    std::vector<Worker> workers_;  // touched by the game thread only; joined first
};

// Hands the SDK's completed work to the game thread at the start of every frame of the world it
// belongs to; the SDK calls that post create it.
class AnalyticsDelivery final : public System {
  public:
    void poll_input() override { AnalyticsSdk::instance().delivery().drain(); }
};

}  // namespace eng
