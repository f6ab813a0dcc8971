// Class-wide instance registration for components that exist once per screen:
// the component registers itself when created and the slot empties when it is
// destroyed, so `PlayUI::instance` never dangles. The slot lives in the
// Context, so Context::Reset empties it too.
//
//     class PlayUI : public engine::Component, public engine::ClassInstance<PlayUI> {
//         PlayUI() { RegisterInstance(this); }  };   ...   PlayUI::instance->Refresh();
//
// The registered object owns nothing through the slot. Main thread only.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/InstanceRef.h"

namespace engine {

template <class T>
class ClassInstance {
public:
    inline static constexpr InstanceRef<T> instance{};

protected:
    ClassInstance() = default;
    ClassInstance(const ClassInstance&) = delete;
    ClassInstance& operator=(const ClassInstance&) = delete;
    // A later registration replaces an earlier one; only the registered
    // object clears the slot when it goes.
    ~ClassInstance() {
        Registered* registered = Context::Current().Find<Registered>();
        if (registered != nullptr && registered->owner == this) {
            instance = nullptr;
            registered->owner = nullptr;
        }
    }

    // Called from T's constructor, once T is a complete object of its own.
    void RegisterInstance(T* self) {
        instance = self;
        Context::Current().Get<Registered>().owner = this;
    }

private:
    struct Registered {
        const ClassInstance* owner = nullptr;
    };
};

}  // namespace engine
