#pragma once
// A data folder of its own, a fresh analytics SDK on a virtual clock and an empty hand-back
// queue; all put back at the end.
#include "engine/core/clock.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/sdk/analytics_sdk.hpp"
#include "tests/support/temp_dir.hpp"

namespace test {

class FreshAnalytics {
  public:
    FreshAnalytics() {
        eng::set_data_folder(dir_.path());
        eng::Clock::use_virtual(*eng::DateTime::from_parts(2025, 3, 4, 17, 8, 0));
        clear();
    }
    ~FreshAnalytics() {
        clear();
        eng::Clock::use_system();
        eng::set_data_folder({});
    }
    FreshAnalytics(const FreshAnalytics&) = delete;
    FreshAnalytics& operator=(const FreshAnalytics&) = delete;

    eng::AnalyticsSdk& sdk() { return eng::AnalyticsSdk::instance(); }
    const std::filesystem::path& folder() const { return dir_.path(); }

  private:
    static void clear() {
        eng::AnalyticsSdk::instance().reset();
        eng::AnalyticsSdk::instance().delivery().drain();
    }
    TempDir dir_;
};

}  // namespace test
