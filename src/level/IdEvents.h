#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// A row pairing an id with a designer-wired action list; components that react per id (a feeler
/// ray per hit tag) keep a list of them.
class IdEvents {
public:
    // Designer fields: documented in Describe (IdEvents.cpp).
    std::string id;
    ActionList<> events;

    const std::string& ID() const { return id; }
    /// Runs the row's action list.
    void ExecuteEvent() const { events.Invoke(); }

    static void Describe(TypeBuilder<IdEvents>& type);
};

}  // namespace ck
