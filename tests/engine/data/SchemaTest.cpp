/*
 * Builds a JSON schema from the registered types and checks that it accepts proper game files and
 * rejects faulty ones. The fixture registers the types first, then keeps the schema both as text,
 * which SchemaChecker takes, and as parsed JSON, for looking at single definitions. Sample files
 * from disk cover whole documents, and a table of short snippets covers individual mistakes.
 */
#include "casualkit/engine/data/Schema.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "support/DataTestTypes.h"
#include "support/SchemaChecker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ck::datatest {
namespace {

using Json = nlohmann::json;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SchemaFiles : public ::testing::Test {
protected:
    SchemaFiles() {
        RegisterDataTestTypes(registry);
        text = Schema::Build(registry);
        // Parsing throws on malformed text, so a broken schema fails every test of this fixture
        // during its set-up.
        schema = Json::parse(text);
    }
    TypeRegistry registry;
    std::string text;
    Json schema;
};

TEST_F(SchemaFiles, TheSampleGameFilesValidate) {
    const std::filesystem::path dir = std::filesystem::path(CK_FIXTURES_DIR) / "data-game";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        test::SchemaChecker checker(text);
        EXPECT_TRUE(checker.Check(ReadText(entry.path()))) << entry.path() << "\n" << checker.Report();
        ++checked;
    }
    // Guards against an empty walk, which would otherwise pass without checking anything. Adding a
    // .json file to the sample game means changing this number.
    EXPECT_EQ(checked, 5);
}

TEST_F(SchemaFiles, EachKindHasItsOwnRoot) {
    const std::string scene = Schema::Build(registry, SchemaKind::Scene);
    const std::string arena =
        ReadText(std::filesystem::path(CK_FIXTURES_DIR) / "data-game/scenes/Arena.scene.json");
    const std::string levels =
        ReadText(std::filesystem::path(CK_FIXTURES_DIR) / "data-game/data/Levels.json");
    test::SchemaChecker sceneChecker(scene);
    test::SchemaChecker dataChecker(Schema::Build(registry, SchemaKind::Data));
    EXPECT_TRUE(sceneChecker.Check(arena));
    // The same Levels file passes the data schema below, so this refusal is due to the kind of
    // document and not to a fault in the file.
    EXPECT_FALSE(sceneChecker.Check(levels));
    EXPECT_TRUE(dataChecker.Check(levels));
    EXPECT_EQ(Json::parse(scene)["$schema"], "https://json-schema.org/draft/2020-12/schema");
}

TEST_F(SchemaFiles, DescribesFieldsWithTheirDefaultsAndCatchesMistakes) {
    // The schema is not const here, so looking up a missing key in it adds a null instead of
    // failing. A misspelt definition name therefore shows up only in the checks that follow.
    const Json& mover = schema["$defs"]["component.Mover"];
    EXPECT_EQ(mover["properties"]["speed"]["type"], "number");
    EXPECT_EQ(mover["properties"]["speed"]["default"], 1);
    // The text joins the field's description, its default and its unit.
    EXPECT_EQ(mover["properties"]["speed"]["description"], "Metres per second. Default 1. Unit: m/s.");
    EXPECT_EQ(schema["$defs"]["component.Health"]["properties"].size(), 5u)
        << "type, enabled and three fields";
    EXPECT_EQ(schema["$defs"]["record.Stats"]["properties"]["flavor"]["default"], "Vanilla");

    struct Case {
        const char* text;
        bool valid;
    };
    // Among the refused snippets are a string for a number, a misspelt component type, an object
    // without a name, an unknown enum name and an unknown operation.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 2}]}]})", true},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "Movr"}]}]})", false},
        {R"({"objects": [{"components": []}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "flavor": "Mint", "tint": "#ff0000"}]}]})",
         true},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "flavor": "Lemon"}]}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "onFire": [{"target": "A", "call": "Fly"}]}]}]})",
         false},
        {R"({"type": "LevelTable", "data": [{"id": "1", "stats": {"level": 120}}]})", false},
        {R"({"layers": ["Default", "Water"]})", true},
    };
    // Uses the combined schema, so scene, data and settings documents can share one table.
    test::SchemaChecker checker(text);
    for (const Case& c : cases) {
        EXPECT_EQ(checker.Check(c.text), c.valid) << c.text << "\n" << checker.Report();
    }
}

}  // namespace
}  // namespace ck::datatest
