#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DataFixture.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

namespace ck::datatest {
namespace {

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.Fields()) {
        names.push_back(field.name);
    }
    return names;
}

TEST(TypeRegistry, DerivedTypesHaveTheirBaseFieldsFirstAndItsOperations) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    const TypeInfo* health = registry.Find("Health");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Kind(), TypeKind::Component);
    EXPECT_EQ(health->Base(), registry.Find("Resource"));
    EXPECT_EQ(FieldNames(*health), (std::vector<std::string>{"maxValue", "current", "invulnerable"}));
    EXPECT_NE(health->FindOperation("Refill"), nullptr);
    EXPECT_NE(health->FindOperation("SetInvulnerable"), nullptr);
    EXPECT_EQ(registry.Find("Resource")->FindOperation("SetInvulnerable"), nullptr);
    EXPECT_TRUE(health->IsA(*registry.Find("Resource")));

    const TypeInfo* level = registry.Find("LevelRecord");
    ASSERT_NE(level, nullptr) << "record types of fields register on the way";
    EXPECT_EQ(level->Kind(), TypeKind::Record);
    EXPECT_EQ(FieldNames(*level), (std::vector<std::string>{"id", "sceneName", "stats", "inPool"}));
    EXPECT_EQ(registry.Find("LevelTable")->Kind(), TypeKind::DataAsset);
}

TEST(TypeRegistry, InheritedFieldsReachTheBasePartOfTheObject) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    auto component = registry.Find("Health")->MakeComponent();
    auto* health = dynamic_cast<Health*>(component.get());
    ASSERT_NE(health, nullptr);
    health->current = 42;
    const FieldInfo* current = registry.Find("Health")->FindField("current");
    void* self = registry.Find("Health")->Cast(*health);
    EXPECT_EQ(*static_cast<float*>(current->Get(self)), 42);
}

TEST(TypeRegistry, NamesComeFromTheClassWithoutNamespaces) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    EXPECT_NE(registry.Find("Mover"), nullptr);
    EXPECT_NE(registry.Find("SceneObject"), nullptr);
    EXPECT_EQ(registry.NameOf(typeid(std::vector<ck::datatest::Stats>)).find("ck::"), std::string::npos);
    EXPECT_EQ(registry.FindEnum("Flavor")->NameOf(5), "Cocoa");
}

TEST(TypeRegistry, AddingTwiceDescribesOnce) {
    TypeRegistry registry;
    registry.Add<Mover>();
    registry.Add<Mover>();
    EXPECT_EQ(registry.Types().size(), 1u);
    EXPECT_EQ(registry.Find("Mover")->Fields().size(), 1u);
}

class Calls : public DataTest {};

TEST_F(Calls, OperationsRunByNameWithEachArgumentKind) {
    SceneObject& object = engine->CreateObject("Target");
    auto& recorder = object.AddComponent<Recorder>();
    Mover& mover = object.AddComponent<Mover>();
    EXPECT_TRUE(registry.Call(recorder, "Ping"));
    EXPECT_TRUE(registry.Call(recorder, "SetFlag", ActionArg::Bool(true)));
    EXPECT_TRUE(registry.Call(recorder, "SetCount", ActionArg::Int(7)));
    EXPECT_TRUE(registry.Call(recorder, "SetValue", ActionArg::Int(2)));  // ints widen to floats
    EXPECT_TRUE(registry.Call(recorder, "SetText", ActionArg::String("hi")));
    EXPECT_TRUE(registry.Call(recorder, "SetPoint", ActionArg::Vector({1, 2, 3})));
    EXPECT_TRUE(registry.Call(recorder, "SetTarget", ActionArg::Target(&object)));
    EXPECT_TRUE(registry.Call(recorder, "SetMover", ActionArg::Target(&object)));  // the object's Mover
    EXPECT_TRUE(registry.Call(recorder, "SetFlavor", ActionArg::Int(1)));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Ping()", "SetFlag(True)", "SetCount(7)", "SetValue(2)",
                                                        "SetText(hi)", "SetPoint(1,2,3)", "SetTarget(Target)",
                                                        "SetMover(Target)", "SetFlavor(1)"}));
    EXPECT_TRUE(registry.Call(mover, "SetSpeed", ActionArg::Float(3.5f)));
    EXPECT_FLOAT_EQ(mover.speed, 3.5f);
    EXPECT_TRUE(registry.Call(object, "SetActive", ActionArg::Bool(false)));
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(Calls, AMissingOperationOrAWrongArgumentIsRefused) {
    LogCapture log;
    SceneObject& object = engine->CreateObject("Target");
    auto& recorder = object.AddComponent<Recorder>();
    EXPECT_FALSE(registry.Call(recorder, "Explode"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Recorder has no operation Explode"));
    EXPECT_FALSE(registry.Call(recorder, "SetFlag", ActionArg::String("yes")));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Recorder.SetFlag takes bool, not string"));
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace ck::datatest
