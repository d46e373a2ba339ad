#pragma once

#include <string>
#include <vector>

namespace ck {

class Diagnostics;
class SceneObject;
class TypeRegistry;

/// Finds wired listeners that set their own list off again, as far as files show it: a listener
/// that calls an operation which runs an action list (Button's "Press" runs its "onClick", see
/// TypeBuilder::RunsList) leads from one list to the next. Each loop among the objects of `roots`
/// (and everything below them) is one warning on `file` naming its turn ("A:Button.onClick ->
/// B:Button.Press -> B:Button.onClick -> A:Button.Press -> A:Button.onClick"). A run refuses such a
/// loop after a few turns (ReentryGuard); this says so before the game is played.
void WarnAboutActionLoops(const TypeRegistry& registry, const std::vector<SceneObject*>& roots,
                          const std::string& file, Diagnostics& diagnostics);

}  // namespace ck
