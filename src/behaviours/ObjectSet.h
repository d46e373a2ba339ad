#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

class SceneObject;

/// A weighted, named group of scene objects switched on or off together (the random set enabler's
/// entries).
class ObjectSet {
public:
    // Designer fields: documented in Describe (ObjectSet.cpp).
    std::string id;
    float weight = 0;
    std::vector<Ref<SceneObject>> objects;

    const std::string& ID() const { return id; }
    float Weight() const { return weight; }

    /// Sets every object of the set active or inactive; an empty set is an error.
    void EnableSet(bool newActive) const;

    static void Describe(TypeBuilder<ObjectSet>& type);
};

}  // namespace ck
