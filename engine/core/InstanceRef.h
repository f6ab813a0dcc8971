// A class's current instance, kept in the Context: reads and assigns like the
// static pointer it replaces, and is empty again after Context::Reset.
//
//     inline static constexpr engine::InstanceRef<CoinsAniManager> Instance{};
//     if (CoinsAniManager::Instance) CoinsAniManager::Instance->PlayCoinsEct(100);
//
// Holds nothing itself; the pointed-to object is owned elsewhere (usually by
// its scene) and clears the reference when it goes. Main thread only.
#pragma once

#include "engine/core/Context.h"

namespace engine {

template <class T>
class InstanceRef {
public:
    T* Get() const {
        const Slot* slot = Context::Current().Find<Slot>();
        return slot ? slot->object : nullptr;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    const InstanceRef& operator=(T* object) const {
        Context::Current().Get<Slot>().object = object;
        return *this;
    }

private:
    struct Slot {
        T* object = nullptr;
    };
};

}  // namespace engine
