/*
 * Checks JSON texts against one parsed schema and gathers a message with a path for the mismatches
 * it finds. The constructor parses the schema once; each check then parses its text and sends a
 * Walker down value and schema together, recursing into members, items and subschemas. The Walker
 * collects messages as it goes, and they are copied into the checker, where they stay until the
 * next check clears them. Subschemas that may fail without making the value invalid run in a
 * separate Walker whose messages are dropped.
 */
#include "support/SchemaChecker.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace ck::test {
namespace {

using Json = nlohmann::json;

// Walks a value against a schema node, collecting what does not match.
class Walker {
public:
    explicit Walker(const Json& root) : m_root(root) {}

    // `at` is the path to `value`: empty at the root, "/a/0" for the first item of member "a".
    // Keywords the schema lacks are skipped, so an empty schema object accepts everything.
    bool Check(const Json& value, const Json& schema, const std::string& at) {
        // A schema may be a plain boolean. With `"additionalProperties": false`, an extra member
        // arrives here and fails under its own path.
        if (schema.is_boolean()) {
            return schema.get<bool>() || Fail(at, "schema false");
        }
        bool ok = true;
        if (schema.contains("$ref")) {
            // References are looked up from the root: "#/$defs/size" takes the entry "size".
            // Searching backwards from position 0 makes rfind test only the start of the string.
            const std::string ref = schema["$ref"];
            const std::string prefix = "#/$defs/";
            if (ref.rfind(prefix, 0) != 0 || !m_root["$defs"].contains(ref.substr(prefix.size()))) {
                return Fail(at, "unresolved $ref " + ref);
            }
            // The call stands left of `&&` so that it runs, and records its errors, even when `ok`
            // is already false. Keywords beside the $ref are still checked afterwards.
            ok = Check(value, m_root["$defs"][ref.substr(prefix.size())], at) && ok;
        }
        // A wrong type ends the check of this node, so the keywords below add no follow-on errors.
        // The message quotes at most 60 characters of the value.
        if (schema.contains("type") && !TypeMatches(value, schema["type"])) {
            return Fail(at,
                        "type " + schema["type"].dump() + " does not match " + value.dump().substr(0, 60));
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
        // Both bounds are inclusive: with a minimum of 1, the value 1 passes.
        if (value.is_number()) {
            if (schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>()) {
                ok = Fail(at, "below minimum");
            }
            if (schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>()) {
                ok = Fail(at, "above maximum");
            }
        }
        // The search accepts a match anywhere in the string, so a pattern must carry its own ^ and
        // $ to cover the whole of it.
        if (value.is_string() && schema.contains("pattern") &&
            !std::regex_search(value.get<std::string>(), std::regex(schema["pattern"].get<std::string>()))) {
            ok = Fail(at, value.dump() + " does not match " + schema["pattern"].get<std::string>());
        }
        if (schema.contains("allOf")) {
            for (const Json& part : schema["allOf"]) {
                ok = Check(value, part, at) && ok;
            }
        }
        if (schema.contains("anyOf")) {
            bool any = false;
            for (const Json& part : schema["anyOf"]) {
                // A failed alternative is no error while another may match, so its messages go to
                // a throwaway walker. If none matches, a single summary is reported.
                Walker quiet(m_root);
                any = any || quiet.Check(value, part, at);
            }
            ok = (any || Fail(at, "matches none of anyOf")) && ok;
        }
        if (schema.contains("if")) {
            // Failing the condition only selects the else branch, so its messages are dropped; the
            // chosen branch reports through this walker.
            Walker quiet(m_root);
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
        // The empty default lets the lookup below work for a schema without properties.
        const Json properties = schema.value("properties", Json::object());
        for (const auto& [key, member] : value.items()) {
            const std::string where = at + "/" + key;
            if (properties.contains(key)) {
                // additionalProperties applies only to members that properties does not name. With
                // neither, the member is accepted unchecked.
                ok = Check(member, properties[key], where) && ok;
            } else if (schema.contains("additionalProperties")) {
                ok = Check(member, schema["additionalProperties"], where) && ok;
            }
            if (schema.contains("propertyNames")) {
                // The key is wrapped as a JSON string so that pattern, enum and the other keywords
                // can be applied to it as to a value.
                ok = Check(Json(key), schema["propertyNames"], where) && ok;
            }
        }
        return ok;
    }

    // A list of types matches when one of them does, as in ["string", "null"].
    static bool TypeMatches(const Json& value, const Json& type) {
        if (type.is_array()) {
            for (const Json& option : type) {
                if (TypeMatches(value, option)) {
                    return true;
                }
            }
            return false;
        }
        // A float with no fraction counts as an integer: 3.0 survives the round trip through long
        // long, 3.5 comes back as 3 and does not match.
        const std::string name = type;
        return (name == "object" && value.is_object()) || (name == "array" && value.is_array()) ||
               (name == "string" && value.is_string()) || (name == "boolean" && value.is_boolean()) ||
               (name == "null" && value.is_null()) || (name == "number" && value.is_number()) ||
               (name == "integer" &&
                (value.is_number_integer() ||
                 (value.is_number_float() &&
                  value.get<double>() == static_cast<double>(static_cast<long long>(value.get<double>())))));
    }

    // Returns false so that callers can record an error and produce their result in one
    // expression.
    bool Fail(const std::string& at, const std::string& what) {
        m_errors.push_back(at + ": " + what);
        return false;
    }

    // Held by reference, so the schema must outlive the walker.
    const Json& m_root;
    std::vector<std::string> m_errors;
};

}  // namespace

// Defined here so that the header does not need the JSON library.
struct SchemaChecker::Schema {
    Json root;
};

// Malformed schema text makes the parse throw, unlike malformed text given to Check.
SchemaChecker::SchemaChecker(const std::string& schemaText) : m_schema(std::make_unique<Schema>()) {
    m_schema->root = Json::parse(schemaText);
}

// Defaulted here because unique_ptr needs the complete Schema to delete it.
SchemaChecker::~SchemaChecker() = default;

bool SchemaChecker::Check(const std::string& jsonText) {
    m_errors.clear();
    // The last argument turns exceptions off; bad input yields a discarded value instead.
    const Json value = Json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) {
        m_errors.push_back("not JSON");
        return false;
    }
    Walker walker(m_schema->root);
    const bool ok = walker.Check(value, m_schema->root, "");
    m_errors = walker.Errors();
    return ok;
}

std::string SchemaChecker::Report() const {
    std::string out;
    for (const std::string& line : m_errors) {
        out += line + "\n";
    }
    return out;
}

}  // namespace ck::test
