#include "game/services/firebase_analytics.hpp"

#include "engine/platform/log.hpp"
#include "engine/sdk/analytics_sdk.hpp"

void FirebaseAnalytics::awake() {
    // Nothing waits for the check. The continuation is handed back to the game thread and holds
    // no pointer to this component, which may be gone by then.
    eng::AnalyticsSdk::instance().check_and_fix_dependencies_async([](eng::DependencyStatus s) {
        if (s != eng::DependencyStatus::Available)
            eng::log::errorf("Could not resolve all Firebase dependencies: {}",
                             eng::dependency_status_name(s));
        eng::AnalyticsSdk::instance().set_analytics_collection_enabled(true);
    });
}

void FirebaseAnalytics::Event(const std::string& SceneName, const std::string& Identifier,
                              const std::string& value) {
    eng::AnalyticsSdk& sdk = eng::AnalyticsSdk::instance();
    sdk.set_user_property(Identifier, value);
    sdk.log_event(SceneName, Identifier, value);
}
