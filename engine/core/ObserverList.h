// A list of callbacks notified together. Each subscription has a key; adding
// under a key already present keeps the one subscription there is, so a
// screen that subscribes again on every show is still called once.
//
//     list.Add(engine::ObserverKey::Of(this), [this](int added) { Refresh(added); });
//     list.Notify(5);   ...   list.Remove(engine::ObserverKey::Of(this));
//
// The list owns copies of the callbacks. Adding or removing while notifying
// is safe: removed callbacks are not called again, added ones wait for the
// next Notify. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct ObserverKey {
    const void* owner = nullptr;
    std::uint64_t slot = 0;

    static ObserverKey Of(const void* owner, std::uint64_t slot = 0) { return {owner, slot}; }
    friend bool operator==(const ObserverKey&, const ObserverKey&) = default;
};

template <class... Args>
class ObserverList {
public:
    using Callback = std::function<void(Args...)>;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // Subscribes under a fresh key, returned for Remove.
    ObserverKey Add(Callback callback) {
        const ObserverKey key{this, ++m_lastSlot};
        Add(key, std::move(callback));
        return key;
    }

    // False, and nothing changes, when the key is already subscribed.
    bool Add(ObserverKey key, Callback callback) {
        if (!callback || Contains(key)) {
            return false;
        }
        m_entries.push_back({key, std::move(callback), false});
        return true;
    }

    bool Remove(ObserverKey key) {
        const auto it = Locate(key);
        if (it == m_entries.end()) {
            return false;
        }
        if (m_depth > 0) {
            it->removed = true;
        } else {
            m_entries.erase(it);
        }
        return true;
    }

    bool Contains(ObserverKey key) const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return !e.removed && e.key == key; });
    }

    void Clear() {
        for (Entry& e : m_entries) {
            e.removed = true;
        }
        Compact();
    }

    std::size_t Size() const {
        return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Size() == 0; }

    void Notify(Args... args) {
        struct Depth {
            ObserverList& list;
            explicit Depth(ObserverList& l) : list(l) { ++list.m_depth; }
            ~Depth() {
                if (--list.m_depth == 0) {
                    list.Compact();
                }
            }
        } depth(*this);
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_entries[i].removed) {
                // A copy: the callback may remove itself, and adding may grow the vector.
                const Callback callback = m_entries[i].callback;
                callback(args...);
            }
        }
    }

private:
    struct Entry {
        ObserverKey key;
        Callback callback;
        bool removed;
    };

    typename std::vector<Entry>::iterator Locate(ObserverKey key) {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [&](const Entry& e) { return !e.removed && e.key == key; });
    }
    void Compact() {
        if (m_depth == 0) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> m_entries;
    std::uint64_t m_lastSlot = 0;
    int m_depth = 0;
};

}  // namespace engine
