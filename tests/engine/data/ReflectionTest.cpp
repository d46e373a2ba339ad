/*
 * Checks the registry that turns described C++ types into fields and operations reachable by name.
 * A type's Describe function, or one passed to Add, fills a TypeBuilder, and the registry then
 * answers lookups by name. The tests follow that path from registration to raw member addresses
 * and on to operations called with loosely typed arguments. Order matters while describing: a base
 * has to be complete before a type derived from it. Mistakes in descriptions are caught as
 * asserts, while bad calls at run time return false and log an error.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "support/AssertCapture.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::datatest {
namespace {

// Keeps the order of Fields(), so comparing the result with a list checks the order as well as the
// names.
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
    // Operations are inherited downwards only: Health finds Refill, but its base must not gain
    // what Health adds.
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
    // Written through the C++ member and read back through the description, so a wrong offset
    // shows up as a wrong number.
    health->current = 42;
    const FieldInfo* current = registry.Find("Health")->FindField("current");
    // Get works on an untyped pointer, so it needs the address that Cast gives for this type. The
    // float cast below is unchecked too and holds only while current is a float.
    void* self = registry.Find("Health")->Cast(*health);
    EXPECT_EQ(*static_cast<float*>(current->Get(self)), 42);
}

// A record whose described base does not start the object: an undescribed base comes first, so
// reaching the base's fields takes a real pointer adjustment.
struct Padding {
    // Gives this base a real size. An empty base could share its address with the next one, and
    // Tagged would then not be moved.
    double pad[3] = {};
    int count = 0;
};
struct Tagged {
    std::string tag;
    static void Describe(TypeBuilder<Tagged>& type) { type.Field("tag", &Tagged::tag); }
};
// The order of the bases matters: with Padding first, Tagged lies further into the object. Only
// Tagged is described as a base.
struct Shape : Padding, Tagged {
    float width = 0;
    static void Describe(TypeBuilder<Shape>& type) {
        type.Base<Tagged>();
        type.Field("width", &Shape::width);
    }
};
struct Box : Shape {
    float depth = 0;
    static void Describe(TypeBuilder<Box>& type) {
        // Naming the base first puts the inherited fields ahead of Box's own, giving tag, width,
        // count, depth.
        type.Base<Shape>();
        type.Field("count", &Padding::count);  // a member of an undescribed base, named here
        type.Field("depth", &Box::depth);
    }
};

TEST(TypeRegistry, FieldsReachTheirMembersThroughEveryKindOfBase) {
    TypeRegistry registry;
    const TypeInfo& type = registry.Add<Box>();
    Box box;
    // Without this the test could pass even if pointers to bases were never adjusted.
    ASSERT_NE(static_cast<void*>(static_cast<Tagged*>(&box)), static_cast<void*>(&box))
        << "the fixture needs a moved base";
    const struct {
        const char* field;
        const void* member;
    } cases[] = {
        {"tag", &box.tag},      // two levels up, in a base that does not start the object
        {"width", &box.width},  // one level up
        {"count", &box.count},  // named in Box, declared in an undescribed base
        {"depth", &box.depth},  // Box's own
    };
    ASSERT_EQ(FieldNames(type), (std::vector<std::string>{"tag", "width", "count", "depth"}));
    for (const auto& c : cases) {
        const FieldInfo* field = type.FindField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        // Compares addresses, not values. Every lookup starts from the same Box pointer, so any
        // adjustment needed to reach a base has to happen inside Get.
        EXPECT_EQ(field->Get(static_cast<const void*>(&box)), c.member) << c.field;
    }
}

// Has no Describe of its own, so each case can hand Add a different faulty description.
struct Twice {
    int a = 0;
    void Go() {}
};

TEST(TypeRegistry, DescribingMistakesAssertAndTheTypeStaysUsable) {
    const struct {
        const char* name;
        void (*describe)(TypeBuilder<Twice>&);
        const char* message;
    } cases[] = {
        {"a field name used twice",
         [](TypeBuilder<Twice>& type) {
             type.Field("a", &Twice::a);
             type.Field("a", &Twice::a);
         },
         "two fields of a type share a name"},
        {"an operation name used twice",
         [](TypeBuilder<Twice>& type) {
             type.Operation("Go", &Twice::Go);
             type.Operation("Go", &Twice::Go);
         },
         "two operations of a type share a name"},
    };
    for (const auto& c : cases) {
        // Both the capture and the registry are new for each case: a message from one case must
        // not count in the next, and a type that is already registered would not be described
        // again.
        test::AssertCapture asserts;
        TypeRegistry registry;
        const TypeInfo& type = registry.Add<Twice>(c.describe);
        // Comparing the whole list means that one mistake gives exactly one assert.
        EXPECT_EQ(asserts.Messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(type.IsDescribed()) << c.name;
    }
}

// A base record that holds a list of records derived from it: describing the base describes the
// derived type on the way, while the base's own list of fields is still unfinished.
struct Node;
// The list may name Node before Node is complete, as std::vector allows, provided that it is
// complete before the list's members are used. That is why Describe is only declared here.
struct NodeBase {
    std::string label;
    std::vector<Node> children;
    static void Describe(TypeBuilder<NodeBase>& type);
};
struct Node : NodeBase {
    static void Describe(TypeBuilder<Node>& type) { type.Base<NodeBase>(); }
};
void NodeBase::Describe(TypeBuilder<NodeBase>& type) {
    type.Field("label", &NodeBase::label);
    type.Field("children", &NodeBase::children);
}

TEST(TypeRegistry, ABaseThatIsStillBeingDescribedAsserts) {
    test::AssertCapture asserts;
    TypeRegistry registry;
    // Adding NodeBase reaches its children field, which brings in Node, whose Describe asks for
    // NodeBase as a base while NodeBase is still being filled.
    registry.Add<NodeBase>();
    EXPECT_TRUE(asserts.Has("a base is described before the types derived from it"));
}

TEST(TypeRegistry, AListElementOutsideTheListAsserts) {
    test::AssertCapture asserts;
    TypeRegistry registry;
    // The downcast is unchecked and relies on a vector's value type being a list type.
    const auto& list = static_cast<const ListValueType&>(registry.ValueTypeOf<std::vector<int>>());
    std::vector<int> numbers{4, 5};
    EXPECT_EQ(list.At(&numbers, 1), &numbers[1]);
    EXPECT_TRUE(asserts.Messages().empty());
    // With two elements the valid indexes are 0 and 1, so 2 is the first one outside. The check
    // before this line shows that a valid index does not assert.
    list.At(&numbers, 2);
    EXPECT_TRUE(asserts.Has("a list element is read inside the list"));
}

TEST(TypeRegistry, NamesComeFromTheClassWithoutNamespaces) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    EXPECT_NE(registry.Find("Mover"), nullptr);
    EXPECT_NE(registry.Find("SceneObject"), nullptr);
    // Looks for the namespace anywhere in the name, because a list's name also contains that of
    // its element.
    EXPECT_EQ(registry.NameOf(typeid(std::vector<ck::datatest::Stats>)).find("ck::"), std::string::npos);
    EXPECT_EQ(registry.FindEnum("Flavor")->NameOf(5), "Cocoa");
}

TEST(TypeRegistry, AddingTwiceDescribesOnce) {
    TypeRegistry registry;
    registry.Add<Mover>();
    registry.Add<Mover>();
    EXPECT_EQ(registry.Types().size(), 1u);
    // The field count matters as well: a second description into the same type would leave speed
    // there twice.
    EXPECT_EQ(registry.Find("Mover")->Fields().size(), 1u);
}

class Calls : public DataTest {};

// Recorder writes down each call as text, so one comparison covers the order of the calls and the
// converted arguments.
TEST_F(Calls, OperationsRunByNameWithEachArgumentKind) {
    SceneObject& object = engine->CreateObject("Target");
    auto& recorder = object.AddComponent<Recorder>();
    // Has to be on the object before SetMover is called below, as that call is given the object
    // and must find this component on it.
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
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"Ping()", "SetFlag(True)", "SetCount(7)", "SetValue(2)",
                                        "SetText(hi)", "SetPoint(1,2,3)", "SetTarget(Target)",
                                        "SetMover(Target)", "SetFlavor(1)"}));
    EXPECT_TRUE(registry.Call(mover, "SetSpeed", ActionArg::Float(3.5f)));
    EXPECT_FLOAT_EQ(mover.speed, 3.5f);
    // Operations work on the scene object itself as well as on its components.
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
    // Both refusals come before the component is touched, so nothing has been recorded.
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace ck::datatest
