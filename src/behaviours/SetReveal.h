#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace ck {

class AnimationPlayer;
class Material;
class MeshRenderer;

/// A reveal zone: the player entering its trigger volume plays `animToUse` on every animation player
/// of `toReveal`, leaving it plays `exitAnim` (when set). Placed under a SceneStartEvent, it switches
/// that event off at creation and gives its mesh the revealer material.
class SetReveal : public Component {
public:
    // Designer fields: documented in Describe (SetReveal.cpp).
    std::vector<Ref<AnimationPlayer>> toReveal;
    Ref<MeshRenderer> meshRender;
    std::shared_ptr<Material> revealerMat;
    std::string animToUse;
    std::string exitAnim;

    static void Describe(TypeBuilder<SetReveal>& type);

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void PlayAll(const std::string& state) const;
};

}  // namespace ck
