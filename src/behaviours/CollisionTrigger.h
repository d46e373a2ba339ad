#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <string_view>

namespace ck {

class SceneObject;

/// Reactions to a contact, called with the other party of the contact (also the camera ray's and the
/// sight cone's hits).
using OnObjectCollide = ActionList<SceneObject*>;
/// Reactions called with a text (the identity collider's id).
using OnStringCollide = ActionList<std::string>;

/// One row of a contact component's trigger list: reactions for objects of one tag.
class CollisionTrigger {
public:
    // Designer fields: documented in Describe (CollisionTrigger.cpp).
    std::string targetTag;
    OnObjectCollide onObjectCollide;

    /// Whether `otherTag` is this row's tag (exact, case-sensitive).
    bool Matches(std::string_view otherTag) const { return otherTag == targetTag; }
    /// Invokes `onObjectCollide` with `otherObj` when `otherTag` is this row's tag.
    void DoTrigger(std::string_view otherTag, SceneObject* otherObj) const;

    static void Describe(TypeBuilder<CollisionTrigger>& type);
};

}  // namespace ck
