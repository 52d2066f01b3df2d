/*
 * Backs handles with one process-wide slot table: the constructor takes a freed slot or appends
 * one, the destructor raises the slot's generation and frees it for reuse, and resolve compares
 * generations.
 */
#include "engine/core/object.hpp"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> free;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    handle_ = Handle{index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = registry();
    Slot& s = r.slots[handle_.index];
    s.object = nullptr;
    // Handle {5, 1} stops matching once slot 5 reaches generation 2. When the counter overflows it
    // restarts at 1, skipping 0.
    if (++s.generation == 0)
        s.generation = 1;
    r.free.push_back(handle_.index);
}

Object* Object::resolve(Handle h) {
    if (!h)
        return nullptr;
    const Registry& r = registry();
    if (h.index >= r.slots.size())
        return nullptr;
    const Slot& s = r.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace eng
