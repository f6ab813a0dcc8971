// A first-in first-out pool of reusable things: Get hands out the item
// released longest ago (or makes a new one when the pool is empty), Release
// queues an item for reuse and ignores one already queued.
//
//     engine::ObjectPool<Cell*> pool([&] { return MakeCell(); });
//     Cell* cell = pool.Get();   ...   pool.Release(cell);
//
// The pool holds the idle items by value (pointers or handles for objects the
// scene tree owns). Main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

template <class T>
class ObjectPool {
public:
    using Factory = std::function<T()>;
    using Hook = std::function<void(T&)>;

    // onGet runs on every item handed out, onRelease on every item queued.
    explicit ObjectPool(Factory make, Hook onGet = {}, Hook onRelease = {})
        : m_make(std::move(make)), m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}

    T Get() {
        T item = m_idle.empty() ? m_make() : TakeFront();
        if (m_onGet) {
            m_onGet(item);
        }
        return item;
    }

    // False when the item is already queued.
    bool Release(T item) {
        if (Contains(item)) {
            return false;
        }
        if (m_onRelease) {
            m_onRelease(item);
        }
        m_idle.push_back(std::move(item));
        return true;
    }

    // Makes items ahead of need, as if each had been released.
    void Preload(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            Release(m_make());
        }
    }

    bool Contains(const T& item) const {
        return std::find(m_idle.begin(), m_idle.end(), item) != m_idle.end();
    }
    std::size_t IdleCount() const { return m_idle.size(); }

    // Drops the idle items `gone` answers true for (handles whose object was destroyed).
    template <class Pred>
    void DropIf(Pred gone) {
        std::erase_if(m_idle, gone);
    }

private:
    T TakeFront() {
        T item = std::move(m_idle.front());
        m_idle.pop_front();
        return item;
    }

    Factory m_make;
    Hook m_onGet;
    Hook m_onRelease;
    std::deque<T> m_idle;
};

}  // namespace engine
