/*
 * Checks that JSON values reach typed C++ fields and come back as the expected text. The scene
 * tests load text through GameFolder, with the sample folder supplying the assets it names, and
 * reach the fields through the type registry. The RecordJson tests need no engine: each makes its
 * own TypeRegistry, gets its types into it and then reads or writes plain records. Comparing
 * written text stands in for comparing values, so the writer's exact format is part of what is
 * checked.
 */
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/RecordJson.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/data/ValueWriter.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::datatest {
namespace {

// Paths in the cases, such as data/Levels.json and templates/Coin.json, are relative to this
// folder and must exist in it.
const std::string kGameDir = std::string(CK_FIXTURES_DIR) + "/data-game";

// The two texts differ where reading accepts more spellings than the writer uses: 3.0 in the
// whole-number field count comes back as 3, and "Host" in the field mover comes back as
// "Host:Mover".
struct FieldCase {
    const char* field;
    const char* json;     // the value as a file writes it
    const char* written;  // the value as the writer gives it back
};

// GoogleTest finds this through the argument's namespace and uses it to print a case, for example
// count = 3.0. Without it a failing row would be shown as the raw bytes of three pointers.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << c.field << " = " << c.json;
}

// WithParamInterface is used rather than TestWithParam because DataTest already brings in the
// ::testing::Test base, and a fixture can have only one.
class FieldKinds : public DataTest, public ::testing::WithParamInterface<FieldCase> {};

// Every kind of field goes in through a scene file and comes back out through the writer; the
// other objects of the scene are what the references point at.
TEST_P(FieldKinds, ReadAndWrittenBack) {
    const FieldCase& c = GetParam();
    GameFolder game(*engine, registry, kGameDir);
    // The raw string ends with the opening quote of the field name, so count and -42 give "type":
    // "AllKinds", "count": -42. Host also carries a Mover and a child Arm, and Other stands beside
    // it, so that the reference cases have a component, a nested object and a separate object to
    // find.
    const std::string text = R"({ "objects": [
        { "name": "Host", "components": [ { "type": "AllKinds", ")" +
                             std::string(c.field) + "\": " + c.json + R"( }, { "type": "Mover" } ],
          "children": [ { "name": "Arm" } ] },
        { "name": "Other" } ] })";
    Scene& scene = engine->Scenes().Create("Kinds");
    ASSERT_TRUE(game.LoadSceneText(text, "scenes/Kinds.scene.json", scene, false, problems));
    // No warnings are allowed either. This holds for flavor 7 too, which matches no named value:
    // it is accepted and written back as the plain number 7.
    EXPECT_EQ(problems.Entries().size(), 0u) << Problems();
    ASSERT_FALSE(scene.Roots().empty());
    auto* host = scene.Roots().front()->GetComponent<AllKinds>();
    ASSERT_NE(host, nullptr);
    const TypeInfo& type = *registry.Find("AllKinds");
    // The field is found by name in the type's description, so one test body serves fields of
    // every type, and a new kind needs only a row in the table.
    const FieldInfo* field = type.FindField(c.field);
    ASSERT_NE(field, nullptr);
    // With this writer an enumeration comes out by name, "Mint" for 1, while the RecordJson tests
    // below expect numbers.
    ValueWriter writer(registry, ValueWriter::Options{true});
    writer.WriteValue(*field->type, field->Get(type.Cast(*host)));
    EXPECT_EQ(writer.Text(), c.written);
}

// Some rows sit on an edge. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it fails
// if whole numbers pass through one. The alpha of #FF000080 is 0x80, and 128 / 255 gives
// 0.5019608, while a tint of three numbers gets alpha 1. Null empties a string or list. Keys of
// weights come back sorted, and a path through ".." comes back in its short form. List elements
// that leave out keys are written with their defaults, such as level 1 and weight 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldKinds,
    ::testing::Values(
        FieldCase{"flag", "true", "true"}, FieldCase{"count", "-42", "-42"}, FieldCase{"count", "3.0", "3"},
        FieldCase{"big", "9007199254740993", "9007199254740993"}, FieldCase{"ratio", "0.25", "0.25"},
        FieldCase{"precise", "0.1", "0.1"},
        FieldCase{"label", R"("h\u00e9 \"q\"")", "\"h\xC3\xA9 \\\"q\\\"\""},
        FieldCase{"label", "null", "\"\""}, FieldCase{"flavor", "\"Cocoa\"", "\"Cocoa\""},
        FieldCase{"flavor", "1", "\"Mint\""}, FieldCase{"flavor", "7", "7"},
        FieldCase{"size", "[1, 2]", "[1,2]"}, FieldCase{"offset", "[1.5, -2, 3e2]", "[1.5,-2,300]"},
        FieldCase{"quad", "[1, 2, 3, 4]", "[1,2,3,4]"}, FieldCase{"tint", "[1, 0, 0]", "[1,0,0,1]"},
        FieldCase{"tint", "\"#FF000080\"", "[1,0,0,0.5019608]"}, FieldCase{"turn", "[0, 90, 0]", "[0,90,0]"},
        FieldCase{"numbers", "[3, 1, 2]", "[3,1,2]"}, FieldCase{"numbers", "null", "[]"},
        FieldCase{
            "statList", R"([{"level": 2}, {"tags": ["x"]}])",
            R"([{"level":2,"weight":0.5,"flavor":"Vanilla","tags":[]},{"level":1,"weight":0.5,"flavor":"Vanilla","tags":["x"]}])"},
        FieldCase{"stats", R"({"flavor": "Mint", "tags": ["a", "b"]})",
                  R"({"level":1,"weight":0.5,"flavor":"Mint","tags":["a","b"]})"},
        FieldCase{"weights", R"({"b": 2, "a": 1.5})", R"({"a":1.5,"b":2})"},
        FieldCase{"perFlavor", R"({"Mint": 3, "0": 4})", R"({"Vanilla":4,"Mint":3})"},
        FieldCase{"other", "\"Other\"", "\"Other\""}, FieldCase{"other", "null", "null"},
        FieldCase{"anchor", "\"Host/Arm\"", "\"Host/Arm\""}, FieldCase{"mover", "\"Host\"", "\"Host:Mover\""},
        FieldCase{"mover", "\"Host:Mover\"", "\"Host:Mover\""},
        FieldCase{"others", R"(["Other", "Host/Arm"])", R"(["Other","Host/Arm"])"},
        FieldCase{"spawn", "\"templates/Coin.json\"", "\"templates/Coin.json\""},
        FieldCase{"spawn", "\"templates/../templates/Coin.json\"", "\"templates/Coin.json\""},
        FieldCase{"table", "\"data/Levels.json\"", "\"data/Levels.json\""},
        FieldCase{"note", "\"assets/note.txt\"", "\"assets/note.txt\""},
        FieldCase{"onPing", R"([{"target": "Host:Mover", "call": "SetSpeed", "arg": 2}])",
                  R"([{"target":"Host:Mover","call":"SetSpeed","arg":2}])"}));

TEST_F(DataTest, AnAssetFieldHoldsTheLoadedAsset) {
    GameFolder game(*engine, registry, kGameDir);
    Scene& scene = engine->Scenes().Create("Assets");
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [ { "name": "A", "components": [
        { "type": "AllKinds", "note": "assets/note.txt", "table": "data/Levels.json" } ] } ] })",
                                   "scenes/A.scene.json", scene, false, problems));
    ASSERT_EQ(problems.Entries().size(), 0u) << Problems();
    auto* kinds = scene.Roots().front()->GetComponent<AllKinds>();
    ASSERT_TRUE(kinds->note);
    EXPECT_EQ(kinds->note->bytes, 5u);
    ASSERT_TRUE(kinds->table);
    ASSERT_EQ(kinds->table->data.size(), 2u);
    EXPECT_EQ(kinds->table->data[0].stats.level, 3);
    EXPECT_EQ(kinds->table->data[1].stats.flavor, Flavor::Mint);
    EXPECT_FALSE(kinds->table->data[1].inPool);
    // The two tables refer to each other; both are shared, not copied.
    ASSERT_TRUE(kinds->table->next);
    // Following next twice leads back to the very same object. A loader that made a new table for
    // each reference would not get to the end of this loop.
    EXPECT_EQ(kinds->table->next->next, kinds->table);
    // Asking again by path gives the table that the scene already holds, not a second copy.
    EXPECT_EQ(game.LoadData<LevelTable>("data/Levels.json"), kinds->table);
}

// Save records: compact, keys in field order, enumerations as numbers; reading leaves absent keys
// at their defaults and skips keys the record does not have.
TEST(RecordJsonText, IsCompactInFieldOrder) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    LevelRecord record;
    record.id = "7";
    // The quotes in the name make the writer escape them and the parser undo it.
    record.sceneName = "Level \"7\"";
    record.stats.level = 9;
    // 0.1f has to come out as 0.1. Widened to a double first, it would be written with a tail of
    // further digits.
    record.stats.weight = 0.1f;
    record.stats.flavor = Flavor::Cocoa;
    record.stats.tags = {"a"};
    const std::string text = RecordJson::Write(registry, record);
    EXPECT_EQ(
        text,
        R"({"id":"7","sceneName":"Level \"7\"","stats":{"level":9,"weight":0.1,"flavor":5,"tags":["a"]},"inPool":true})");
    // Writing the parsed record again compares all its written fields at once, without an equality
    // operator on the record.
    const auto back = RecordJson::Parse<LevelRecord>(registry, text);
    ASSERT_TRUE(back);
    EXPECT_EQ(RecordJson::Write(registry, *back), text);
}

// A record that holds a list of itself: describing it makes the list's value type while that list
// is being made, and both fields and the list must end up with the one that stays.
struct TreeNode {
    std::string name;
    // TreeNode is still incomplete at this point. std::vector allows that for its element type
    // since C++17, which is what makes the recursion possible.
    std::vector<TreeNode> children;
    // The test doesn't register TreeNode by hand; the registry comes here by itself once the type
    // or a list of it is asked for.
    static void Describe(TypeBuilder<TreeNode>& type) {
        type.Field("name", &TreeNode::name);
        type.Field("children", &TreeNode::children);
    }
};

TEST(RecordJsonText, ARecordHoldingAListOfItselfRoundTrips) {
    TypeRegistry registry;
    // Asks for the list before the record on purpose: describing the list needs TreeNode, whose
    // children field needs the same list again while the first request is still open.
    registry.ValueTypeOf<std::vector<TreeNode>>();
    const std::string text =
        R"({"name":"root","children":[{"name":"a","children":[{"name":"a1","children":[]}]}]})";
    const auto tree = RecordJson::Parse<TreeNode>(registry, text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->children.at(0).children.at(0).name, "a1");
    // The input is already compact and in field order, so the output must match it character for
    // character.
    EXPECT_EQ(RecordJson::Write(registry, *tree), text);
}

TEST(RecordJsonText, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    LevelRecord record;
    // The default is true. Starting from the opposite value shows whether Read resets the record
    // before it fills it.
    record.inPool = false;
    Diagnostics problems;
    // Read still returns true, since an unknown key is only a warning, and its list value is
    // skipped as a whole. The partial stats object sets level to 2 and leaves weight at its 0.5.
    EXPECT_TRUE(RecordJson::Read(registry, R"({"sceneName":"S","fromNewerKit":[1,2],"stats":{"level":2}})",
                                 record, &problems));
    EXPECT_EQ(record.sceneName, "S");
    EXPECT_EQ(record.stats.level, 2);
    EXPECT_FLOAT_EQ(record.stats.weight, 0.5f);
    EXPECT_FALSE(record.inPool) << "absent keys leave the field as it was";
    EXPECT_EQ(problems.ErrorCount(), 0u);
    EXPECT_EQ(problems.WarningCount(), 1u);
}

// Two kinds of failure: text that is not JSON changes nothing in the record, while a single bad
// value makes Read return false but doesn't stop it from reading the other keys.
TEST(RecordJsonText, BadTextIsReportedAndLeavesTheRecord) {
    TypeRegistry registry;
    RegisterDataTestTypes(registry);
    LevelRecord record;
    record.sceneName = "kept";
    Diagnostics problems;
    // The text is 14 characters long and ends where a value should start, so the error is placed
    // just behind it, at column 15. The last argument is the name that the message begins with.
    EXPECT_FALSE(RecordJson::Read(registry, "{\"sceneName\": ", record, &problems, "playerData.sav"));
    EXPECT_EQ(record.sceneName, "kept");
    EXPECT_TRUE(problems.Contains("playerData.sav:1:15: error: not JSON"))
        << problems.Entries()[0].ToString();
    // The bad key comes first, so sceneName is filled only if reading goes on after the error.
    EXPECT_FALSE(RecordJson::Read(registry, R"({"inPool": "yes", "sceneName": "S"})", record, &problems));
    EXPECT_EQ(record.sceneName, "S") << "the good fields are still read";
    // A list at the top is valid JSON but no record, so Parse gives an empty result.
    EXPECT_FALSE(RecordJson::Parse<LevelRecord>(registry, "[1]"));
}

}  // namespace
}  // namespace ck::datatest
