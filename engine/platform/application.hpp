#pragma once
// Facts about the running application and the device, and the few requests the game makes of
// the system: open an address, quit, keep the screen awake.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Values of the screen sleep time-out besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct SystemInfo {
    std::string operating_system;  // e.g. "Debian GNU/Linux 12 (bookworm)"
    std::string processor_type;    // e.g. "AMD Ryzen 7 5800X 8-Core Processor"
    int processor_count = 1;
    int system_memory_mb = 0;
    std::string device_model;
    std::string device_name;
    // Told by the window once its context is up: "none" headless; memory -1 where the driver
    // does not report it.
    std::string graphics_device_name = "none";
    int graphics_memory_mb = -1;
};

class Application {
  public:
    // The app's own package identifier, "com.zorva.game" unless set.
    static const std::string& identifier();
    static void set_identifier(std::string id);
    static std::string_view platform_name();  // "Linux" or "Android"

    // Opens an http, https or "market" (store) address with the system's handler, started
    // directly (no shell) with the address as its one argument. Other schemes, and addresses
    // with control characters, are refused with an error. False when refused or not started.
    static bool open_url(std::string_view url);
    // Tests record addresses instead of launching anything; an empty opener restores the system's.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void set_url_opener(UrlOpener opener);
    // The handler program the system opener starts ("xdg-open"), looked up on PATH.
    static void set_url_handler(std::string program);

    // Asks the frame loop to end after the current frame.
    static void quit();
    static bool quit_requested();
    static void clear_quit_request();

    static NetworkReachability internet_reachability();
    static void set_offline(bool offline);  // the command line's --offline

    // Seconds of inactivity before the screen dims, or one of SleepTimeout's values; the window
    // backend applies it.
    static int screen_sleep_timeout();
    static void set_screen_sleep_timeout(int value);

    // Read from the machine once, then kept; the graphics device is added by the window.
    static const SystemInfo& system_info();
    static void set_graphics_device(std::string name, int memory_mb);
};

}  // namespace eng
