/*
 * Runs dependency checks on worker threads and records user properties and events. A check takes
 * its settings when it starts, sleeps out the latency and posts its continuation to a queue, which
 * AnalyticsDelivery drains each frame on the game thread. Events go to a file and to a bounded
 * list in memory.
 */
#include "engine/sdk/analytics_sdk.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

constexpr std::array<std::string_view, 8> status_names = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};

// Sleeps for `d` unless the thread is asked to stop first; false when asked.
bool sleep_unless_stopped(std::stop_token stop, std::chrono::milliseconds d) {
    const auto until = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < until) {
        if (stop.stop_requested())
            return false;
        // Short slices let a stop request be noticed soon, however long the latency.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !stop.stop_requested();
}

void append_line(const std::string& line) {
    append_text(data_folder() / "analytics.jsonl", line);
}

}  // namespace

std::string_view dependency_status_name(DependencyStatus status) {
    auto i = static_cast<std::size_t>(status);
    // The cast turns a negative value into a huge index, so one comparison covers both ends.
    return i < status_names.size() ? status_names[i] : "UnavailableOther";
}

std::optional<DependencyStatus> dependency_status_from_name(std::string_view name) {
    for (std::size_t i = 0; i < status_names.size(); ++i)
        if (status_names[i] == name)
            return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

AnalyticsSdk& AnalyticsSdk::instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

AnalyticsSdk::AnalyticsSdk() = default;
AnalyticsSdk::~AnalyticsSdk() = default;  // jthreads stop and join

void AnalyticsSdk::check_and_fix_dependencies_async(
    std::function<void(DependencyStatus)> continuation) {
    // Asking for the system creates it; without it this world would not drain the queue.
    if (World* world = World::current_or_null())
        world->system<AnalyticsDelivery>();
    join_finished_workers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // Status and latency are copied, so a later configure() does not touch a running check and the
    // thread never reads settings_.
    std::jthread thread([this, finished, status = settings_.dependency_status,
                         latency = settings_.check_latency,
                         continuation = std::move(continuation)](std::stop_token stop) {
        if (sleep_unless_stopped(stop, latency)) {
            delivery_.post([continuation, status] {
                if (continuation)
                    continuation(status);
            });
        }
        // Set on the stopped path too, and last, so joining a finished worker waits only for the
        // thread to exit.
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

void AnalyticsSdk::join_finished_workers() {
    std::erase_if(workers_, [](Worker& w) {
        if (!w.finished->load())
            return false;
        w.thread.join();
        return true;
    });
}

// Requests no stop itself. On return the continuations are queued but not yet run.
void AnalyticsSdk::wait_for_checks() {
    for (Worker& w : workers_)
        w.thread.join();
    workers_.clear();
}

void AnalyticsSdk::set_user_property(const std::string& name, const std::string& value) {
    if (collection_enabled_)
        properties_[name] = value;
}

std::optional<std::string> AnalyticsSdk::user_property(const std::string& name) const {
    auto it = properties_.find(name);
    if (it == properties_.end())
        return std::nullopt;
    return it->second;
}

void AnalyticsSdk::log_event(const std::string& name, const std::string& parameter,
                             const std::string& value) {
    if (!collection_enabled_)
        return;
    AnalyticsEvent e{Clock::now().to_iso(), name, parameter, value};
    nlohmann::ordered_json line = {
        {"time", e.time}, {"name", e.name}, {"parameter", e.parameter}, {"value", e.value}};
    // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw; an
    // indent of -1 keeps the object on one line.
    append_line(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    events_.push_back(std::move(e));
    // The 4097th event drops the first and makes first_event_index() 1, so event numbers stay
    // stable.
    if (events_.size() > kept_events) {
        events_.pop_front();
        ++events_dropped_;
    }
}

void AnalyticsSdk::reset() {
    // All threads are asked to stop before the first join, so they wind down together.
    for (Worker& w : workers_)
        w.thread.request_stop();
    wait_for_checks();
    settings_ = Settings{};
    collection_enabled_ = true;
    properties_.clear();
    events_.clear();
    events_dropped_ = 0;
}

}  // namespace eng
