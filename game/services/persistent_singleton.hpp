#pragma once
// Base of components that exist once per run and survive scene loads. The first instance of T to
// wake is kept and moved to the objects kept across loads; any later copy (the same object placed
// in a scene loaded again) destroys its whole object when it wakes.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/ref.hpp"

template <class T>
class PersistentSingleton : public eng::Behaviour {
    ENG_COMPONENT(PersistentSingleton)

    // The live instance: the kept one, else the first found in the loaded scenes, else a new one
    // on an object of its own.
    static T* Instance() {
        if (!_instance) {
            T* found = eng::GameObject::find_first_component<T>();
            if (!found)
                found = eng::GameObject::create(std::string(T::type_name))->add_component<T>();
            _instance = found;
        }
        return _instance.get();
    }

    // The kept instance, without making one (for observers such as the driver).
    static T* InstanceIfAny() { return _instance.get(); }

    void awake() override {
        T* self = static_cast<T*>(this);
        // An instance handed out by Instance() before it woke is kept as well, so it too must
        // outlive its scene.
        if (!_instance || _instance.get() == self) {
            _instance = self;
            eng::dont_destroy_on_load(game_object());
        } else {
            eng::destroy(&game_object());
        }
    }

  protected:
    PersistentSingleton() = default;

    // Empties by itself once the instance is freed (at the end of a world), never otherwise.
    static inline eng::Ref<T> _instance;
};
