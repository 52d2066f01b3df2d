#pragma once
#include "engine/core/handle.hpp"

namespace eng {

// Base of everything a handle can name (game objects and components). Registered on
// construction, unregistered on destruction, so handles to it empty when it is freed.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Set by destroy(): the object is skipped from now on and freed at the end of the frame.
    bool is_destroy_marked() const { return destroy_marked_; }

    // The live object behind a handle, or null.
    static Object* resolve(Handle h);

  protected:
    bool destroy_marked_ = false;

  private:
    Handle handle_;
};

}  // namespace eng
