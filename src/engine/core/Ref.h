#pragma once

#include "casualkit/engine/core/Object.h"

#include <type_traits>

namespace ck {

/// Weak handle to a scene object, transform or component. Reads as null once the target has been
/// destroyed (at the end of the frame of its destroy call). The check is O(1): a slot look-up and a
/// generation compare. Keep Refs, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null literal reads naturally
    Ref(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}  // NOLINT
    Ref(T& target) : m_id(static_cast<const Object&>(target).Id()) {}                         // NOLINT
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : m_id(other.Id()) {}  // NOLINT

    /// A Ref to `object` when it is a T, null otherwise (for code that resolves untyped objects).
    static Ref Checked(Object* object) { return Ref(dynamic_cast<T*>(object)); }

    /// The target, or null when unset or destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_id; }
    void Reset() { m_id = ObjectId{}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId m_id;
};

}  // namespace ck
