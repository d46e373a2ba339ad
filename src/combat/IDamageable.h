#pragma once

namespace ck {

/// Something that damage can reach: ObjectDamager and Explosion find it on a touched object.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float dmg) = 0;
};

}  // namespace ck
