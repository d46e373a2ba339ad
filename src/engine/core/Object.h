#pragma once

#include <cstdint>
#include <vector>

namespace ck {

/// Identity of an engine object: a slot index plus the slot's generation when the object took it.
/// Once the object is destroyed the slot's generation moves on and the id no longer resolves.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live object.

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

/// Base of everything a Ref can point at: scene objects, their transforms and components.
/// Registers itself in the object table on construction and leaves it on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }

    /// The live object of that id, or null once it has been destroyed. O(1).
    static Object* Resolve(ObjectId id);

private:
    ObjectId m_id;
};

}  // namespace ck
