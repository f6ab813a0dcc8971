// The one owner of the program's process-wide objects, engine and game alike,
// so that a test or an in-process restart puts the whole game back to its
// first state in one call, and no other mutable static exists.
//
//     Blog& Blog::Instance() { return engine::Context::Current().Get<Blog>(); }
//     engine::Context::Current().Reset();   // after each test; script `restart`
//
// Each object is made on first use, by its default constructor or by the maker
// its accessor passes (so private constructors stay private), and belongs to
// the context, never to the caller. Game objects (Lifetime::Game, the default)
// are destroyed by Reset, newest first. Program objects (Lifetime::Program)
// live until the program ends: what the front end or a test's scope installs
// and puts back itself (preference store, data folder, resource roots, audio
// and font bindings, the current scene), the catalogues filled once at
// start-up (sprites, sounds, clips, sorting layers, the desktop's scenes) and the
// random generator, whose sequence a restarted game goes on with.
// InstanceRef (one current component) and StaticRef (a static field) are game
// objects in the context with the syntax of the static they replace.
//
// Any thread may call Get and Find: the table has a lock. What each object
// allows is its own rule; game objects belong to the main thread. Reset is
// for the main thread only: it first waits for every worker, so none
// publishes into what it destroys.
//
// Exempt, since they only synchronise threads and hold no game state: the
// locks inside program objects, the worker counter (engine/io/Threads.cpp)
// and the list of HTTP transfers in flight (engine/io/Http.cpp), both kept
// past static destruction on purpose, the HTTP library's once-flag and the
// level parser's per-thread scratch buffer (puzzle/LevelText.cpp).
// scripts/check_statics.py (the `statics` test) fails on any other.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Context {
public:
    enum class Lifetime { Game, Program };

    // The program's context (its only function-local static).
    static Context& Current();

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

    template <class T>
    T& Get(Lifetime lifetime = Lifetime::Game) {
        return Get<T>([] { return std::make_unique<T>(); }, lifetime);
    }

    // make() returns the std::unique_ptr<T> to keep and runs on first use,
    // outside the lock, so it may use other objects or wait for a worker that
    // does. Should two threads both come first, the first kept wins and the
    // other one is destroyed.
    template <class T, class Make>
    T& Get(Make make, Lifetime lifetime = Lifetime::Game) {
        if (T* found = Find<T>()) {
            return *found;
        }
        std::unique_ptr<T> made = make();
        void* kept =
            Add({Key<T>(), made.get(), [](void* p) { delete static_cast<T*>(p); }, lifetime});
        if (kept == made.get()) {
            made.release();
        }
        return *static_cast<T*>(kept);
    }

    // The object if it was made (and not reset since), else nullptr.
    template <class T>
    T* Find() {
        std::lock_guard lock(m_lock);
        return static_cast<T*>(Lookup(Key<T>()));
    }

    // Destroys every game object, newest first; the next use makes a fresh one.
    void Reset();

private:
    struct Entry {
        const void* key;
        void* object;
        void (*destroy)(void*);
        Lifetime lifetime;
    };

    // One address per type, known without running anything: the key of T.
    template <class T>
    struct TypeKey {
        static constexpr char id = 0;
    };
    template <class T>
    static const void* Key() {
        return &TypeKey<T>::id;
    }

    void* Lookup(const void* key) const;
    // The object kept under the entry's key: the entry's own, or the one
    // that was there first.
    void* Add(Entry entry);
    // One at a time, newest first, outside the lock: a destructor may still
    // use (or even make) another object.
    void Destroy(Lifetime lifetime);

    std::mutex m_lock;
    std::vector<Entry> m_entries;  // in the order they were made
};

}  // namespace engine
