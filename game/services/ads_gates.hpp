#pragma once
// The two conditions that gate advertising requests.
#include "engine/platform/application.hpp"
#include "game/core/save_data.hpp"

// The device has a connection of any kind (mobile data or local network).
inline bool AdsOnline() {
    return eng::Application::internet_reachability() != eng::NetworkReachability::NotReachable;
}

// Advertising has not been removed (no record yet counts as not removed).
inline bool AdsOn() {
    return !SaveData::Instance || !SaveData::Instance->RemoveAds;
}
