#pragma once

#include "casualkit/behaviours/Fwd.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/IdHolder.h"
#include "casualkit/spawning/Fwd.h"
#include "support/ManagerFixture.h"

#include <string>
#include <vector>

namespace ck::test {

/// A booted game with one level open and a template library. Templates made by Piece() carry an
/// IdHolder with their name, so that Made() lists every spawned object in the order it was made.
class SpawnTest : public ManagerTest {
protected:
    SpawnTest() {
        RegisterSpawningTypes(registry);
        RegisterBehaviourTypes(registry);
        library = &TemplateLibrary::Install(*engine, registry);
        levels->levelList = MakeLevels(9);
        Boot();
    }

    /// A template named `name` whose root holds an IdHolder with that id.
    TemplateRef Piece(const std::string& name) {
        std::shared_ptr<ObjectTemplate> piece = library->Create(name);
        piece->Root()->AddComponent<IdHolder>().objectId = name;
        return piece;
    }
    /// Every live spawned object, in the order they were made.
    std::vector<SceneObject*> Made() const {
        std::vector<SceneObject*> made;
        for (IdHolder* holder : engine->FindAllOfType<IdHolder>()) {
            made.push_back(&holder->GetObject());
        }
        return made;
    }
    /// The ids of Made(), joined by spaces.
    std::string MadeIds() const {
        std::string ids;
        for (SceneObject* object : Made()) {
            ids += (ids.empty() ? "" : " ") + object->GetComponent<IdHolder>()->objectId;
        }
        return ids;
    }
    SceneObject& Place(const std::string& name, const Vec3& position) {
        SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    TemplateLibrary* library = nullptr;
};

}  // namespace ck::test
