/*
 * Instantiates templates and live objects and checks what the copies share with their source. A
 * template holds a prototype object that stays asleep; Instantiate copies it, points inner
 * references at the copy's own parts, fills the fields and then lets the creation hooks run.
 * Templates come either from a file in the sample game folder or from the engine's TemplateLibrary
 * in code. The later tests cover the limits: a template that copies itself, sources that cannot be
 * copied, and how long a prototype lives.
 */
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ck::datatest {
namespace {

const std::string kGameDir = std::string(CK_FIXTURES_DIR) + "/data-game";

class Templates : public DataTest {
protected:
    Templates() : game(std::make_unique<GameFolder>(*engine, registry, kGameDir)) {
        // Gives the engine a scene for the copies to go into.
        engine->Scenes().Create("Level");
    }
    // Held by pointer so that a test can destroy the folder early while the engine lives on.
    std::unique_ptr<GameFolder> game;
};

// Makes a copy of its own template when it is enabled (at once, inside the copy that made it) or when
// it starts (before the next frame tick): a template that makes itself.
class SelfMaker : public Component {
public:
    TemplateRef self;
    bool onStart = false;
    // Shared by all copies, so it has to be reset before each measurement.
    static inline int made = 0;

    static void Describe(TypeBuilder<SelfMaker>& type) {
        // Both fields are described so that a copy receives them. Without its template a copy
        // could not make the next one.
        type.Field("self", &SelfMaker::self);
        type.Field("onStart", &SelfMaker::onStart);
    }

protected:
    void OnEnable() override {
        if (!onStart) {
            Make();
        }
    }
    void OnStart() override {
        if (onStart) {
            Make();
        }
    }

private:
    void Make() {
        // Counts after Instantiate returns, and only on success: the refused attempt gives null
        // and adds nothing.
        if (Instantiate(self) != nullptr) {
            ++made;
        }
    }
};

// Gives null when there is no such child. Several callers use the result at once and so depend on
// the child being there.
SceneObject* Child(SceneObject& object, std::string_view name) {
    Transform* found = object.GetTransform().Find(name);
    return found ? &found->GetObject() : nullptr;
}

TEST_F(Templates, InstancesGetTheirOwnCopiesOfInnerReferences) {
    TemplateRef coin = game->LoadTemplate("templates/Coin.json");
    ASSERT_TRUE(coin);
    SceneObject* copy = Instantiate(coin, Vec3(5, 0, 0), math::kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Coin(Clone)");
    EXPECT_EQ(copy->Tag(), "Pickup");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_TRUE(math::Equal(copy->GetTransform().Position(), {5, 0, 0}));
    SceneObject* sparkle = Child(*copy, "Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(math::Equal(sparkle->GetTransform().LocalScale(), {2, 2, 2}));

    auto* kinds = copy->GetComponent<AllKinds>();
    // Each of these pointed inside the prototype and must now point to the matching part of the
    // copy.
    EXPECT_EQ(kinds->other.Get(), sparkle);
    EXPECT_EQ(kinds->anchor.Get(), &sparkle->GetTransform());
    EXPECT_EQ(kinds->mover.Get(), copy->GetComponent<Mover>());
    ASSERT_EQ(kinds->others.size(), 2u);
    EXPECT_EQ(kinds->others[0].Get(), copy);
    EXPECT_EQ(kinds->others[1].Get(), sparkle);
    // A reference to the template as a whole is not redirected: the copy still names the shared
    // template.
    EXPECT_EQ(kinds->spawn, coin) << "a template that refers to itself";

    // Wired listeners call the copy's recorder, with the copy's object as their constant.
    copy->GetComponent<Wired>()->onFire.Invoke();
    EXPECT_EQ(sparkle->GetComponent<Recorder>()->calls,
              (std::vector<std::string>{"Ping()", "SetTarget(Sparkle)"}));
    const auto& listeners = copy->GetComponent<Wired>()->onFire.Persistent();
    ASSERT_EQ(listeners.size(), 2u);
    // The constant argument of a wired call is stored as an object id, and it too must be changed
    // to the copy's Sparkle.
    EXPECT_EQ(listeners[1].constant->objectValue, sparkle->Id());
    // The prototype's own recorder stays empty, so the wired calls went to the copy and not back
    // to their source.
    EXPECT_TRUE(Child(*coin->Root(), "Sparkle")->GetComponent<Recorder>()->calls.empty());
}

TEST_F(Templates, PrototypesNeverRunAndStayOutOfSearches) {
    TemplateRef coin = game->LoadTemplate("templates/Coin.json");
    ASSERT_TRUE(coin);
    // At this point the prototype holds the one Mover there could be, so finding none shows that
    // the search passes over prototypes.
    EXPECT_EQ(engine->FindFirstOfType<Mover>(true), nullptr);
    EXPECT_EQ(coin->Root()->GetComponent<Mover>()->created, 0);
    SceneObject* copy = Instantiate(coin);
    ASSERT_NE(copy, nullptr);
    const Mover* mover = copy->GetComponent<Mover>();
    EXPECT_EQ(mover->created, 1) << "created inside Instantiate";
    EXPECT_FLOAT_EQ(mover->speedAtCreate, 2) << "after every field was set";
    EXPECT_EQ(engine->FindFirstOfType<Mover>(), mover);
    EXPECT_EQ(&copy->GetScene(), engine->Scenes().Active());
}

TEST_F(Templates, CopiesOfLiveObjectsKeepOuterReferences) {
    SceneObject& outside = engine->CreateObject("Outside");
    SceneObject& original = engine->CreateObject("Original");
    SceneObject& inner = engine->CreateObject("Inner");
    inner.GetTransform().SetParent(&original.GetTransform());
    auto& kinds = original.AddComponent<AllKinds>();
    // The two references differ on purpose: outside is not part of what is copied and stays the
    // same, while inner lies below the original and has to become the copy's own child.
    kinds.other = &outside;
    kinds.anchor = &inner.GetTransform();
    kinds.label = "copied";
    kinds.numbers = {1, 2};

    SceneObject* copy = Instantiate(original, &outside.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Original(Clone)");
    EXPECT_EQ(copy->GetTransform().Parent(), &outside.GetTransform());
    auto* copied = copy->GetComponent<AllKinds>();
    EXPECT_EQ(copied->other.Get(), &outside);
    EXPECT_EQ(copied->anchor.Get(), &Child(*copy, "Inner")->GetTransform());
    EXPECT_EQ(copied->label, "copied");
    EXPECT_EQ(copied->numbers, (std::vector<int>{1, 2}));
}

TEST_F(Templates, TemplatesMadeInCodeWork) {
    TemplateLibrary& library = *TemplateLibrary::Of(*engine);
    TemplateRef bullet = library.Create("Bullet");
    SceneObject& tip = library.AddChild(*bullet->Root(), "Tip");
    tip.AddComponent<Mover>().speed = 9;
    EXPECT_EQ(tip.GetComponent<Mover>()->created, 0) << "prototype components stay asleep";
    SceneObject& parent = engine->CreateObject("Gun");
    SceneObject* shot = Instantiate(bullet, Vec3(0, 0, 2), math::Euler(0, 90, 0), &parent.GetTransform());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetTransform().Parent(), &parent.GetTransform());
    // A turn of 90 degrees about y takes the forward direction from z to x.
    EXPECT_TRUE(math::Equal(shot->GetTransform().Forward(), {1, 0, 0}));
    EXPECT_FLOAT_EQ(Child(*shot, "Tip")->GetComponent<Mover>()->speed, 9);
    EXPECT_EQ(Child(*shot, "Tip")->GetComponent<Mover>()->created, 1);
}

TEST_F(Templates, ATemplateThatMakesItselfIsStoppedInTheFrame) {
    // It used to grow without end and hang the run.
    registry.Add<SelfMaker>();
    for (const bool onStart : {false, true}) {
        TemplateRef breeder =
            TemplateLibrary::Of(*engine)->Create(onStart ? "StartBreeder" : "EnableBreeder");
        SelfMaker& maker = breeder->Root()->AddComponent<SelfMaker>();
        // The template now holds a reference to itself, which is what makes every copy able to
        // start another.
        maker.self = breeder;
        maker.onStart = onStart;
        // The test's own Instantiate below is not counted in made. When copies are made at once,
        // that first copy is one of the 64 allowed, leaving 63 to count. When they wait for
        // OnStart, the chain begins inside the frame and all 64 are counted.
        SelfMaker::made = 0;
        LogCapture log;
        ASSERT_NE(Instantiate(breeder), nullptr);
        engine->RunFrames(1);
        // 64 copies deep in the frame. The first copy, made before the frame began, counts as one of
        // them only when it made its copy at once.
        EXPECT_EQ(SelfMaker::made, onStart ? 64 : 63) << onStart;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << onStart;
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Cannot instantiate ") + breeder->Name() +
                                                 ": it is being copied 65 copies deep in one frame "
                                                 "(does it make itself?); refused"))
            << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
}

TEST_F(Templates, NullTemplatesAndUndescribedComponentsAreReported) {
    // Has no Describe and is never registered, so the copier has nothing to work from.
    class Plain : public Component {};
    LogCapture log;
    EXPECT_EQ(Instantiate(TemplateRef{}), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot instantiate a template that is not set"));
    SceneObject& original = engine->CreateObject("Odd");
    original.AddComponent<Plain>();
    original.AddComponent<Mover>();
    SceneObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The copy is still made, with the Mover and without the Plain component.
    EXPECT_EQ(copy->Components().size(), 1u);
    // One error is for the unset template and one for Plain, as the capture spans both attempts.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(Templates, PrototypesGoWithTheirLastReference) {
    TemplateRef coin = game->LoadTemplate("templates/Coin.json");
    ASSERT_TRUE(coin);
    // This handle does not keep the object alive and turns false once it is gone, so it can watch
    // the prototype without affecting the result.
    const Ref<SceneObject> prototype(coin->Root());
    game.reset();
    engine->RunFrames(1);
    EXPECT_TRUE(prototype) << "a held template keeps its prototype";
    coin.reset();  // the Coin's own "spawn" field still holds it: a ring through the engine
    engine->RunFrames(1);
    EXPECT_TRUE(prototype);
    // This template has no reference to itself, so letting go of the last one does free its
    // prototype, which is gone after the next frame.
    TemplateRef code = TemplateLibrary::Of(*engine)->Create("Temp");
    const Ref<SceneObject> temp(code->Root());
    code.reset();
    engine->RunFrames(1);
    EXPECT_FALSE(temp);
}

}  // namespace
}  // namespace ck::datatest
