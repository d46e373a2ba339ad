#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class IdCheckerController;
class SceneObject;

/// Sits on the target that receives objects (a mouth, a basket) and reports the ids of the objects
/// that touch it, wanted or not, by contact or through a trigger volume. Objects without an IdHolder
/// are ignored altogether.
class IdCollider : public Component {
public:
    // Designer fields: documented in Describe (IdCollider.cpp).
    Ref<IdCheckerController> controller;
    ActionList<std::string> onIdEnter;  // the contact components' OnStringCollide
    ActionList<std::string> onIdExit;
    ActionList<> onCorrectCollide;
    ActionList<> onWrongCollide;
    bool destroyAfterEvent = false;
    bool isActive = true;

    /// Turns the reports on or off.
    void SetActive(bool newActive) { isActive = newActive; }

    static void Describe(TypeBuilder<IdCollider>& type);

protected:
    void OnContactEnter(const Collision& collision) override;
    void OnContactExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Handle(SceneObject& other, bool entering);
};

}  // namespace ck
