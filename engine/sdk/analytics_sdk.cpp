#include "engine/sdk/analytics_sdk.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/data_folder.hpp"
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
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !stop.stop_requested();
}

void append_line(const std::string& line) {
    const std::string path = (data_folder() / "analytics.jsonl").string();
    std::FILE* f = std::fopen(path.c_str(), "a");
    bool ok = f && std::fputs(line.c_str(), f) >= 0;
    int err = errno;
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        log::errorf("Could not append to the analytics event log {}: {}", path, std::strerror(err));
}

}  // namespace

std::string_view dependency_status_name(DependencyStatus status) {
    auto i = static_cast<std::size_t>(status);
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
    if (World* world = World::current_or_null())
        world->system<AnalyticsDelivery>();
    workers_.emplace_back([this, status = settings_.dependency_status,
                           latency = settings_.check_latency,
                           continuation = std::move(continuation)](std::stop_token stop) {
        if (!sleep_unless_stopped(stop, latency))
            return;
        delivery_.post([continuation, status] {
            if (continuation)
                continuation(status);
        });
    });
}

void AnalyticsSdk::wait_for_checks() {
    for (std::jthread& t : workers_)
        t.join();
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
    append_line(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    events_.push_back(std::move(e));
}

void AnalyticsSdk::reset() {
    for (std::jthread& t : workers_)
        t.request_stop();
    wait_for_checks();
    settings_ = Settings{};
    collection_enabled_ = true;
    properties_.clear();
    events_.clear();
}

}  // namespace eng
