// Weak links to objects and components that may be destroyed while the link
// is held: a Handle reports nullptr once its target is gone, never dangles.
//
//     engine::Handle<engine::Object> coin = object.GetHandle();
//     if (engine::Object* o = coin.Get()) o->SetActive(false);
//
// The target owns a Lifetime; handles only watch it. Main thread only.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Owned by anything handles may point at; its destruction expires every watcher.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> Watch() const { return m_token; }

private:
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // T is an Object or a Component, or a type derived from one.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(U* target)
        : m_target(target), m_life(target ? target->GetLifetime().Watch() : Watch{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : m_target(other.m_target), m_life(other.m_life) {}

    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return m_life.expired(); }
    void Reset() { *this = Handle{}; }

    // Two handles are equal when they name the same live target (or both none).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    using Watch = std::weak_ptr<const void>;
    template <class U>
    friend class Handle;

    T* m_target = nullptr;
    Watch m_life;
};

}  // namespace engine
