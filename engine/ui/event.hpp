#pragma once
// A list of listeners called in the order they were added, as scene bindings attach them to
// controls (a press, a changed value). Listeners added or removed while the event runs take
// effect from the next invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId add_listener(Listener fn) {
        const ListenerId id = ++last_id_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void remove_listener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn)
                e.fn(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId last_id_ = 0;
};

}  // namespace eng
