// Class-wide instance registration for components that exist once per screen:
// the component registers itself when created and the slot empties when it is
// destroyed, so `PlayUI::instance` never dangles.
//
//     class PlayUI : public engine::Component, public engine::ClassInstance<PlayUI> {
//         PlayUI() { RegisterInstance(this); }  };   ...   PlayUI::instance->Refresh();
//
// The registered object owns nothing through the slot. Main thread only.
#pragma once

namespace engine {

template <class T>
class ClassInstance {
public:
    inline static T* instance = nullptr;

protected:
    ClassInstance() = default;
    ClassInstance(const ClassInstance&) = delete;
    ClassInstance& operator=(const ClassInstance&) = delete;
    // A later registration replaces an earlier one; only the registered
    // object clears the slot when it goes.
    ~ClassInstance() {
        if (s_registered == this) {
            instance = nullptr;
            s_registered = nullptr;
        }
    }

    // Called from T's constructor, once T is a complete object of its own.
    void RegisterInstance(T* self) {
        instance = self;
        s_registered = this;
    }

private:
    inline static const ClassInstance* s_registered = nullptr;
};

}  // namespace engine
