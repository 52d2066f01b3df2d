#pragma once
// An event of an SDK object: handlers attached by the game, raised by the SDK (through its
// callback queue, so on the game thread).
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { handlers_.push_back(std::move(handler)); }
    std::size_t handler_count() const { return handlers_.size(); }

    void raise(Args... args) const {
        // A handler may attach more handlers; they hear the next raise.
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now)
            h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
