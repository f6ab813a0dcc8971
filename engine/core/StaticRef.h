// A static field kept in the Context: reads and assigns like the field it
// replaces, and is back at its first value after Context::Reset. The field is
// a small struct whose `value` member gives the type and the first value.
//
//     struct IsPlayField { bool value = false; };
//     inline static constexpr engine::StaticRef<IsPlayField> IsPlay{};
//     UIManager::IsPlay = true;   if (UIManager::IsPlay) { ... }
//
// Main thread only, like the game state it holds.
#pragma once

#include "engine/core/Context.h"

namespace engine {

template <class Field>
class StaticRef {
public:
    using Type = decltype(Field::value);

    Type& Get() const { return Context::Current().Get<Field>().value; }
    operator Type&() const { return Get(); }

    const StaticRef& operator=(const Type& value) const {
        Get() = value;
        return *this;
    }
    template <class U>
    const StaticRef& operator+=(const U& delta) const {
        Get() += delta;
        return *this;
    }
    template <class U>
    const StaticRef& operator-=(const U& delta) const {
        Get() -= delta;
        return *this;
    }
};

}  // namespace engine
