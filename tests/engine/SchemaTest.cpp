/*
 * Builds the JSON schema from a registry of test types and validates game files and short texts
 * against it with a small checker. SchemaChecker walks a value and its schema side by side: Check
 * handles one schema node and calls itself for references, array items and combined schemas, and
 * through CheckObject for the members of objects. A failure records its path and a message and
 * makes the result false, while the walk mostly goes on, so a failed test can print more than the
 * first mistake.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DataTestTypes.h"
#include "engine/Schema.h"
#include "engine/TypeRegistry.h"

namespace ck::datatest {
namespace {

using Json = nlohmann::json;

// A small JSON Schema (draft 2020-12) checker for the keywords the game-file schema uses: $ref
// into $defs, type, enum, const, properties, required, additionalProperties, propertyNames, items,
// minItems, maxItems, minimum, maximum, pattern, anyOf, allOf, if / then / else.
class SchemaChecker {
public:
    explicit SchemaChecker(const Json& root) : m_root(root) {}

    // Returns whether value satisfies schema. The path in at is empty for the root and grows with
    // each step down, as in "/objects/0/name", so that every message tells where it belongs.
    bool Check(const Json& value, const Json& schema, const std::string& at) {
        // A schema may be a plain boolean: true accepts any value and false none.
        // "additionalProperties": false reaches this branch for each unknown key.
        if (schema.is_boolean()) {
            return schema.get<bool>() || Fail(at, "schema false");
        }
        bool ok = true;
        // Only references into $defs are resolved: "#/$defs/component.Mover" looks up
        // "component.Mover". The keywords beside $ref still apply in this draft, so the check goes
        // on afterwards.
        if (schema.contains("$ref")) {
            const std::string ref = schema["$ref"];
            const std::string prefix = "#/$defs/";
            if (ref.rfind(prefix, 0) != 0 || !m_root["$defs"].contains(ref.substr(prefix.size()))) {
                return Fail(at, "unresolved $ref " + ref);
            }
            // The call stands before "&& ok" here and below, so that an earlier failure does not
            // short-circuit it and hide further errors.
            ok = Check(value, m_root["$defs"][ref.substr(prefix.size())], at) && ok;
        }
        // Returns at once, since the other keywords would only add errors that follow from the
        // wrong type. The value is cut to 60 characters to keep the message readable.
        if (schema.contains("type") && !TypeMatches(value, schema["type"])) {
            return Fail(at, "type " + schema["type"].dump() + " does not match " + value.dump().substr(0, 60));
        }
        if (schema.contains("enum")) {
            bool found = false;
            for (const Json& option : schema["enum"]) {
                found = found || option == value;
            }
            ok = (found || Fail(at, value.dump() + " not in enum")) && ok;
        }
        if (schema.contains("const") && schema["const"] != value) {
            ok = Fail(at, value.dump() + " is not " + schema["const"].dump());
        }
        if (value.is_object()) {
            ok = CheckObject(value, schema, at) && ok;
        }
        if (value.is_array()) {
            if (schema.contains("items")) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ok = Check(value[i], schema["items"], at + "/" + std::to_string(i)) && ok;
                }
            }
            if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>()) {
                ok = Fail(at, "too few items");
            }
            if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>()) {
                ok = Fail(at, "too many items");
            }
        }
        if (value.is_number()) {
            if (schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>()) {
                ok = Fail(at, "below minimum");
            }
            if (schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>()) {
                ok = Fail(at, "above maximum");
            }
        }
        // Searches instead of matching the whole string, because a schema pattern is not anchored
        // unless it says so itself.
        if (value.is_string() && schema.contains("pattern") &&
            !std::regex_search(value.get<std::string>(), std::regex(schema["pattern"].get<std::string>()))) {
            ok = Fail(at, value.dump() + " does not match " + schema["pattern"].get<std::string>());
        }
        if (schema.contains("allOf")) {
            for (const Json& part : schema["allOf"]) {
                ok = Check(value, part, at) && ok;
            }
        }
        // One matching branch is enough, and the rest are then skipped. Each branch gets its own
        // checker, so the errors of a branch that does not match are dropped and a single message
        // stands for them all.
        if (schema.contains("anyOf")) {
            bool any = false;
            for (const Json& part : schema["anyOf"]) {
                SchemaChecker quiet(m_root);
                any = any || quiet.Check(value, part, at);
            }
            ok = (any || Fail(at, "matches none of anyOf")) && ok;
        }
        // The condition only selects a branch. It runs on a separate checker because a value that
        // does not meet it is no error; without an else such a value passes.
        if (schema.contains("if")) {
            SchemaChecker quiet(m_root);
            if (quiet.Check(value, schema["if"], at)) {
                if (schema.contains("then")) {
                    ok = Check(value, schema["then"], at) && ok;
                }
            } else if (schema.contains("else")) {
                ok = Check(value, schema["else"], at) && ok;
            }
        }
        return ok;
    }

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    bool CheckObject(const Json& value, const Json& schema, const std::string& at) {
        bool ok = true;
        if (schema.contains("required")) {
            for (const Json& key : schema["required"]) {
                if (!value.contains(key.get<std::string>())) {
                    ok = Fail(at, "missing " + key.get<std::string>());
                }
            }
        }
        // An empty object stands in for missing properties, so every key then counts as
        // additional.
        const Json properties = schema.value("properties", Json::object());
        for (const auto& [key, member] : value.items()) {
            const std::string where = at + "/" + key;
            if (properties.contains(key)) {
                // additionalProperties applies only to keys that properties does not name. Without
                // that keyword an unknown key is accepted.
                ok = Check(member, properties[key], where) && ok;
            } else if (schema.contains("additionalProperties")) {
                ok = Check(member, schema["additionalProperties"], where) && ok;
            }
            if (schema.contains("propertyNames")) {
                // The key is wrapped as a JSON string so that the name itself can go through
                // Check, with a pattern or an enum for instance.
                ok = Check(Json(key), schema["propertyNames"], where) && ok;
            }
        }
        return ok;
    }

    static bool TypeMatches(const Json& value, const Json& type) {
        // A list of types accepts a value that fits at least one of them.
        if (type.is_array()) {
            for (const Json& option : type) {
                if (TypeMatches(value, option)) {
                    return true;
                }
            }
            return false;
        }
        const std::string name = type;
        // An integer may also be written as a float without a fraction: 2.0 equals its truncated
        // value and passes, while 2.5 becomes 2 and does not. A type name not listed here matches
        // nothing.
        return (name == "object" && value.is_object()) || (name == "array" && value.is_array()) ||
               (name == "string" && value.is_string()) || (name == "boolean" && value.is_boolean()) ||
               (name == "null" && value.is_null()) || (name == "number" && value.is_number()) ||
               (name == "integer" && (value.is_number_integer() ||
                                      (value.is_number_float() && value.get<double>() == static_cast<double>(
                                                                                             static_cast<long long>(value.get<double>())))));
    }

    // Always returns false, so a caller can record an error and set its result in one expression,
    // as in "found || Fail(...)".
    bool Fail(const std::string& at, const std::string& what) {
        m_errors.push_back(at + ": " + what);
        return false;
    }

    // Held by reference, so the schema must outlive the checker. References are looked up here,
    // even while Check works on a nested part.
    const Json& m_root;
    std::vector<std::string> m_errors;
};

// A file that cannot be opened gives an empty text, on which parse throws, so a missing file fails
// the test.
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

class SchemaFiles : public ::testing::Test {
protected:
    SchemaFiles() {
        // The types must be registered before Build, which describes what the registry holds.
        RegisterDataTestTypes(registry);
        schema = Json::parse(Schema::Build(registry));
    }
    TypeRegistry registry;
    Json schema;
};

TEST_F(SchemaFiles, TheSampleGameFilesValidate) {
    const std::filesystem::path dir = std::filesystem::path(CK_FIXTURES_DIR) / "data-game";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // A new checker for each file, so that a failure prints only that file's errors.
        SchemaChecker checker(schema);
        EXPECT_TRUE(checker.Check(ReadJson(entry.path()), schema, "")) << entry.path() << "\n" << Joined(checker.Errors());
        ++checked;
    }
    // Without the count, a folder with no JSON files would pass. It has to change when a sample
    // file is added or removed.
    EXPECT_EQ(checked, 5);
}

TEST_F(SchemaFiles, EachKindHasItsOwnRoot) {
    const Json scene = Json::parse(Schema::Build(registry, SchemaKind::Scene));
    const Json data = Json::parse(Schema::Build(registry, SchemaKind::Data));
    const Json arena = ReadJson(std::filesystem::path(CK_FIXTURES_DIR) / "data-game/scenes/Arena.scene.json");
    const Json levels = ReadJson(std::filesystem::path(CK_FIXTURES_DIR) / "data-game/data/Levels.json");
    EXPECT_TRUE(SchemaChecker(scene).Check(arena, scene, ""));
    // The levels file is valid as data, so this refusal shows that the scene schema accepts only
    // its own kind.
    EXPECT_FALSE(SchemaChecker(scene).Check(levels, scene, ""));
    EXPECT_TRUE(SchemaChecker(data).Check(levels, data, ""));
    EXPECT_EQ(scene["$schema"], "https://json-schema.org/draft/2020-12/schema");
}

TEST_F(SchemaFiles, DescribesFieldsWithTheirDefaultsAndCatchesMistakes) {
    const Json& mover = schema["$defs"]["component.Mover"];
    EXPECT_EQ(mover["properties"]["speed"]["type"], "number");
    // JSON numbers compare by value, so this holds whether the default is written as 1 or 1.0.
    EXPECT_EQ(mover["properties"]["speed"]["default"], 1);
    EXPECT_EQ(mover["properties"]["speed"]["description"], "Metres per second. Default 1. Unit: m/s.");
    EXPECT_EQ(schema["$defs"]["component.Health"]["properties"].size(), 5u) << "type, enabled and three fields";
    EXPECT_EQ(schema["$defs"]["record.Stats"]["properties"]["flavor"]["default"], "Vanilla");

    struct Case {
        const char* text;
        bool valid;
    };
    // Each invalid text has one mistake: text for a number, a misspelt component type, an object
    // without a name, an unknown enum value, an unknown call, and a level of 120 outside its
    // range. The valid ones guard against a schema that refuses too much.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 2}]}]})", true},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "Movr"}]}]})", false},
        {R"({"objects": [{"components": []}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "flavor": "Mint", "tint": "#ff0000"}]}]})", true},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "flavor": "Lemon"}]}]})", false},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wired", "onFire": [{"target": "A", "call": "Fly"}]}]}]})", false},
        {R"({"type": "LevelTable", "data": [{"id": "1", "stats": {"level": 120}}]})", false},
        {R"({"layers": ["Default", "Water"]})", true},
    };
    for (const Case& c : cases) {
        SchemaChecker checker(schema);
        EXPECT_EQ(checker.Check(Json::parse(c.text), schema, ""), c.valid) << c.text << "\n" << Joined(checker.Errors());
    }
}

}  // namespace
}  // namespace ck::datatest
