/*
 * Turns a registry's type descriptions into JSON Schema text. A SchemaBuilder collects the
 * operation names first, then fills one table of named definitions: shared shapes, the registry's
 * types and, for the game's own files, the file kinds. TypeDef and ValueSchema call each other to
 * walk nested types, and definitions refer to one another by name, so a type may contain itself.
 * Each Build picks a root that points into the table and moves the table into it as its last step,
 * since every earlier step may still add definitions.
 */
#include "casualkit/engine/data/Schema.h"

#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueWriter.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace ck {
namespace {

using Json = nlohmann::ordered_json;

// Gives a JSON Pointer into the same document: "vector3" becomes "#/$defs/vector3". The name goes
// in unescaped, so a definition name must not contain "/" or "~", which have a meaning of their
// own in a pointer.
std::string Ref(std::string_view def) {
    return "#/$defs/" + std::string(def);
}
Json RefTo(std::string_view def) {
    return Json{{"$ref", Ref(def)}};
}

// The prefix keeps a component, a data asset and a record of the same name apart. Its dot also
// keeps them clear of the fixed names such as "object" or "component", which have none.
std::string DefName(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::Component:
            return "component." + type.Name();
        case TypeKind::DataAsset:
            return "data." + type.Name();
        default:
            return "record." + type.Name();
    }
}

// A reference has no "type" list that "null" could be added to, so null is offered as a second
// alternative beside it.
Json Nullable(Json schema) {
    return Json{{"anyOf", Json::array({std::move(schema), Json{{"type", "null"}}})}};
}

// Equal lower and upper bounds fix the length: Numbers(3) accepts [1, 2, 3] and refuses [1, 2].
Json Numbers(std::size_t count) {
    return Json{{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

// Holds the state of one schema while it is built. The registry is kept by reference and must
// outlive the builder.
class SchemaBuilder {
public:
    // Gathers the operations of all registered types, whatever their kind. The set drops names
    // that several types share and sorts the rest, so the output does not depend on registration
    // order here. This has to be done before AddCommonDefs, which lists the names in "listener".
    explicit SchemaBuilder(const TypeRegistry& registry) : m_registry(registry) {
        for (const TypeInfo* type : registry.Types()) {
            for (const OperationInfo& op : type->Operations()) {
                m_operations.insert(op.name);
            }
        }
    }

    // The definitions are the same for each kind; only the description and the root rule differ. A
    // scene schema therefore also carries the template, data and settings definitions.
    Json Build(SchemaKind kind) {
        Json root = Start("game-files.json", "casualkit game files");
        AddFileDefs();
        switch (kind) {
            case SchemaKind::All:
                root["description"] = "Scene, template, data and settings files of a casualkit game folder.";
                // Told apart by their keys: a scene has "objects", a data file "type", a template
                // "name"; anything else is read as settings.
                root["if"] = Json{{"required", {"objects"}}};
                // The tests run in order and the first match decides: a file with both "type" and
                // "name" is checked as a data file. Only the chosen branch is applied, so a
                // mistake in a scene is reported against "sceneFile" alone, which a plain "anyOf"
                // of the four kinds would not give.
                root["then"] = RefTo("sceneFile");
                root["else"] = Json{{"if", {{"required", {"type"}}}},
                                    {"then", RefTo("dataFile")},
                                    {"else",
                                     {{"if", {{"required", {"name"}}}},
                                      {"then", RefTo("templateFile")},
                                      {"else", RefTo("settingsFile")}}}};
                break;
            case SchemaKind::Scene:
                root["description"] = "A scene file, scenes/NAME.scene.json.";
                root["$ref"] = Ref("sceneFile");
                break;
            case SchemaKind::Template:
                root["description"] = "An object template file, templates/NAME.json.";
                root["$ref"] = Ref("templateFile");
                break;
            case SchemaKind::Data:
                root["description"] = "A data asset file, data/NAME.json.";
                root["$ref"] = Ref("dataFile");
                break;
            case SchemaKind::Settings:
                root["description"] = "The settings file, settings.json.";
                root["$ref"] = Ref("settingsFile");
                break;
        }
        root["$defs"] = std::move(m_defs);
        return root;
    }

    // Needs a format whose record is set and described; BuildFormat checks both before it calls
    // this. The file kinds are not added, because the root is the format's record itself.
    Json Build(const FileFormatInfo& format) {
        Json root = Start(format.name + ".json", "casualkit " + format.name + " files");
        root["description"] = format.description;
        // TypeDef usually finds the definition that Start has made, and makes it now if the record
        // is not among the registry's types. It must run before m_defs is moved out below.
        root["$ref"] = Ref(TypeDef(*format.record));
        root["$defs"] = std::move(m_defs);
        return root;
    }

private:
    // The root's header and the definitions every kind shares: each described type.
    Json Start(const std::string& id, const std::string& title) {
        Json root;
        root["$schema"] = "https://json-schema.org/draft/2020-12/schema";
        // The .invalid domain is reserved and never resolves, so the id serves to identify the
        // schema and not to fetch it.
        root["$id"] = "https://casualkit.invalid/schema/" + id;
        root["title"] = title;
        AddCommonDefs();
        // TypeDef is called for its effect on m_defs; the returned name is not needed. Scene
        // objects are left out because AddFileDefs describes them by hand as "object".
        for (const TypeInfo* type : m_registry.Types()) {
            if (type->Kind() != TypeKind::SceneObject) {
                TypeDef(*type);
            }
        }
        return root;
    }

    void AddCommonDefs() {
        m_defs["vector2"] = Numbers(2);
        m_defs["vector3"] = Numbers(3);
        m_defs["vector4"] = Numbers(4);
        m_defs["rotation"] = Numbers(3);
        m_defs["rotation"]["description"] = "Euler angles [x, y, z] in degrees, applied z, then x, then y.";
        // Three numbers are enough because alpha may be left out: [1, 0.5, 0] passes, while [255,
        // 128, 0] fails the 0..1 range.
        Json rgba = Json{{"type", "array"},
                         {"items", {{"type", "number"}, {"minimum", 0}, {"maximum", 1}}},
                         {"minItems", 3},
                         {"maxItems", 4}};
        // The pattern is anchored at both ends and takes exactly six or eight hex digits, so
        // "#FF8000" and "#FF800080" pass and the short form "#F80" does not.
        m_defs["color"] = Json{
            {"description", "A colour [r, g, b, a] (0..1; a defaults to 1) or \"#RRGGBB\" / \"#RRGGBBAA\"."},
            {"anyOf", Json::array({rgba, Json{{"type", "string"},
                                              {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}}})}};
        m_defs["objectPath"] =
            Json{{"type", {"string", "null"}},
                 {"description", "Path of an object from the file's root objects: \"Player/Model\"."}};
        m_defs["componentPath"] =
            Json{{"type", {"string", "null"}},
                 {"description",
                  "Path of an object, optionally with a component type: \"Player/Model:MeshRenderer\"."}};
        // The target is only a path here, so its type is unknown and the list holds the operations
        // of all types. An operation that exists on some other type than the target's still passes
        // the schema.
        Json calls = Json::array();
        for (const std::string& name : m_operations) {
            calls.push_back(name);
        }
        // In these braced lists, entries that are all pairs starting with a string become a JSON
        // object, and anything else becomes an array. Thus {"target", "call"} is an array of two
        // names, while the list under "properties" is an object.
        m_defs["listener"] = Json{
            {"type", "object"},
            {"description",
             "Calls an operation on a target when the list is invoked; without \"arg\" it passes the "
             "list's own argument."},
            {"required", {"target", "call"}},
            {"properties",
             {{"target", {{"type", "string"}, {"description", "Object path, or PATH:Type for a component."}}},
              {"call",
               {{"type", "string"}, {"enum", calls}, {"description", "Name of an operation of the target."}}},
              {"arg",
               {{"description", "A constant passed instead of the list's argument."},
                {"type", {"boolean", "number", "string", "array", "null"}}}}}},
            {"additionalProperties", false}};
        m_defs["actionList"] = Json{{"type", {"array", "null"}}, {"items", RefTo("listener")}};
    }

    // Adds the definitions of the four file kinds and of what they contain. Types that cannot be
    // made are not offered as a "type" value, though Start has given them definitions, which other
    // types' fields may refer to.
    void AddFileDefs() {
        Json components = Json::array();
        Json componentCases = Json::array();
        Json dataTypes = Json::array();
        Json dataCases = Json::array();
        for (const TypeInfo* type : m_registry.Types()) {
            if (type->Kind() == TypeKind::Component && type->CanMake()) {
                components.push_back(type->Name());
                componentCases.push_back(Case(*type));
            } else if (type->Kind() == TypeKind::DataAsset && type->CanMake()) {
                dataTypes.push_back(type->Name());
                dataCases.push_back(Case(*type));
            }
        }
        Json component = {
            {"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", components}, {"description", "The component type."}}}}}};
        // JSON Schema requires "allOf" to hold at least one entry, so the key is left out when no
        // component can be made. The data file below follows the same rule.
        if (!componentCases.empty()) {
            component["allOf"] = componentCases;
        }
        m_defs["component"] = std::move(component);
        // The definition refers to itself through "children", which allows any depth. "$schema" is
        // listed because a template file is an object too, and with no additional properties
        // allowed, an editor's "$schema" key would otherwise be an error.
        m_defs["object"] =
            Json{{"type", "object"},
                 {"description", "A scene object."},
                 {"required", {"name"}},
                 {"properties",
                  {{"$schema", {{"type", "string"}}},
                   {"name",
                    {{"type", "string"}, {"description", "The object's name; paths are built from names."}}},
                   {"tag", {{"type", "string"}, {"default", "Untagged"}}},
                   {"layer",
                    {{"description", "A layer name (settings.json \"layers\") or number 0..31."},
                     {"anyOf", Json::array({Json{{"type", "string"}},
                                            Json{{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}})},
                     {"default", "Default"}}},
                   {"active", {{"type", "boolean"}, {"default", true}}},
                   {"position", RefTo("vector3")},
                   {"rotation", RefTo("rotation")},
                   {"scale", RefTo("vector3")},
                   {"components", {{"type", "array"}, {"items", RefTo("component")}}},
                   {"children", {{"type", "array"}, {"items", RefTo("object")}}}}},
                 {"additionalProperties", false}};
        // "objects" is required but may be empty, so {"objects": []} is a valid scene.
        m_defs["sceneFile"] = Json{{"type", "object"},
                                   {"properties",
                                    {{"$schema", {{"type", "string"}}},
                                     {"objects", {{"type", "array"}, {"items", RefTo("object")}}}}},
                                   {"required", {"objects"}},
                                   {"additionalProperties", false}};
        m_defs["templateFile"] = RefTo("object");
        Json data = {
            {"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", dataTypes}, {"description", "The data asset type."}}}}}};
        if (!dataCases.empty()) {
            data["allOf"] = dataCases;
        }
        m_defs["dataFile"] = std::move(data);

        Json sections = {
            {"$schema", {{"type", "string"}}},
            {"layers",
             {{"description", "Layer names: an array (index = layer) or an object { \"Name\": number }."},
              {"anyOf",
               Json::array({Json{{"type", "array"}, {"items", {{"type", "string"}}}, {"maxItems", 32}},
                            Json{{"type", "object"},
                                 {"additionalProperties",
                                  {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}}}})}}}};
        // A section without a description is left out of the list. TypeDef also makes the
        // definition if the section's type has none yet.
        for (const auto& section : m_registry.SettingsSections()) {
            if (section.second->IsDescribed()) {
                sections[section.first] = RefTo(TypeDef(*section.second));
            }
        }
        // Unlike the other file kinds, this one does not forbid additional properties, so a
        // section that is not listed passes unchecked.
        m_defs["settingsFile"] = Json{{"type", "object"}, {"properties", sections}};
    }

    // Applies a type's definition only to an entry that names this type. "required" matters in the
    // condition: "properties" alone also holds when the key is absent, so an entry without "type"
    // would match each case and be checked against all the types at once.
    Json Case(const TypeInfo& type) {
        return Json{{"if", {{"properties", {{"type", {{"const", type.Name()}}}}}, {"required", {"type"}}}},
                    {"then", RefTo(TypeDef(type))}};
    }

    // The definition of a described type (made once); returns its name under $defs.
    std::string TypeDef(const TypeInfo& type) {
        const std::string name = DefName(type);
        // A name in progress counts as made. For a record with a list of itself, the inner call
        // returns the name here instead of recursing forever, and the reference resolves once the
        // outer call has stored the definition.
        if (m_defs.contains(name) || m_inProgress.contains(name)) {
            return name;
        }
        m_inProgress.insert(name);
        Json defaults;
        // Writes a default-made value as JSON text and reads it back, so the defaults have the
        // form used in files. Parsing does not throw: failure yields a discarded value, which is
        // no object, and the fields below then simply get no "default".
        type.WithDefault([&](void* value) {
            ValueWriter writer(m_registry, ValueWriter::Options{true});
            writer.WriteFields(type, value);
            defaults = Json::parse(writer.Text(), nullptr, false);
        });
        Json properties = Json::object();
        // "additionalProperties": false sees only the properties listed beside it, not those of
        // the schema that refers here. The keys that belong to the entry and not to the type's
        // fields must therefore be repeated in this definition.
        if (type.Kind() == TypeKind::Component || type.Kind() == TypeKind::DataAsset) {
            properties["type"] = Json{{"const", type.Name()}};
            if (type.Kind() == TypeKind::Component) {
                properties["enabled"] = Json{{"type", "boolean"}, {"default", true}};
            } else {
                properties["$schema"] = Json{{"type", "string"}};
            }
        }
        for (const FieldInfo& field : type.Fields()) {
            Json schema = ValueSchema(*field.type, field);
            // The doc "Top speed." with the unit "m/s" gives "Top speed. Unit: m/s."; with no doc
            // it is just "Unit: m/s.".
            std::string description = field.doc;
            if (!field.unit.empty()) {
                description.append(description.empty() ? "" : " ")
                    .append("Unit: ")
                    .append(field.unit)
                    .append(".");
            }
            // The field's own text replaces a general one that ValueSchema may have set, as it
            // does for templates and assets; without such text the general one stays. Draft
            // 2020-12 allows a description beside "$ref".
            if (!description.empty()) {
                schema["description"] = description;
            }
            // A null default is left out, as it would only say that the field starts unset.
            if (defaults.is_object() && defaults.contains(field.name) && !defaults[field.name].is_null()) {
                schema["default"] = defaults[field.name];
            }
            properties[field.name] = std::move(schema);
        }
        Json def = {
            {"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
        if (!type.Doc().empty()) {
            def["description"] = type.Doc();
        }
        // Stored only when complete. An ordered_json object keeps its members in a vector, so a
        // reference into m_defs held while nested calls add definitions could dangle.
        m_defs[name] = std::move(def);
        m_inProgress.erase(name);
        return name;
    }

    // Lists and maps call this again for their elements with the same field, so the field's limits
    // and colour flag apply to each element: a list of integers with limits 0 and 10 gets items of
    // 0..10.
    Json ValueSchema(const ValueType& type, const FieldInfo& field) {
        switch (type.Kind()) {
            case FieldKind::Bool:
                return Json{{"type", "boolean"}};
            case FieldKind::Int: {
                const auto& intType = static_cast<const IntValueType&>(type);
                Json schema = {{"type", "integer"}};
                // Each bound falls back on its own: a field with only a minimum of 0 gets 0 up to
                // the largest value of its integer type.
                schema["minimum"] = field.minimum ? static_cast<std::int64_t>(*field.minimum) : intType.Min();
                schema["maximum"] = field.maximum ? static_cast<std::int64_t>(*field.maximum) : intType.Max();
                return schema;
            }
            case FieldKind::Float:
            case FieldKind::Double: {
                Json schema = {{"type", "number"}};
                // A missing limit leaves its key out, so that side is unbounded.
                if (field.minimum) {
                    schema["minimum"] = *field.minimum;
                }
                if (field.maximum) {
                    schema["maximum"] = *field.maximum;
                }
                return schema;
            }
            case FieldKind::String:
                return Json{{"type", {"string", "null"}}};
            case FieldKind::Enum:
                return RefTo(EnumDef(static_cast<const EnumValueType&>(type).Info()));
            case FieldKind::Vector2:
                return RefTo("vector2");
            case FieldKind::Vector3:
                return RefTo("vector3");
            case FieldKind::Vector4:
                return RefTo(field.color ? "color" : "vector4");
            case FieldKind::Rotation:
                return RefTo("rotation");
            case FieldKind::List:
                return Json{{"type", {"array", "null"}},
                            {"items", ValueSchema(static_cast<const ListValueType&>(type).Element(), field)}};
            case FieldKind::Map: {
                const auto& map = static_cast<const MapValueType&>(type);
                Json schema = {{"type", {"object", "null"}},
                               {"additionalProperties", ValueSchema(map.Value(), field)}};
                // JSON keys are strings, so EnumDef's integer alternative could never match one.
                // Numbers are therefore accepted as text: "-3" passes and "1.5" does not.
                if (map.Key().Kind() == FieldKind::Enum) {
                    const EnumInfo& info = static_cast<const EnumValueType&>(map.Key()).Info();
                    Json names = Json::array();
                    for (const auto& value : info.Values()) {
                        names.push_back(value.first);
                    }
                    schema["propertyNames"] = Json{
                        {"anyOf", Json::array({Json{{"enum", names}}, Json{{"pattern", "^-?[0-9]+$"}}})}};
                }
                return schema;
            }
            case FieldKind::Record: {
                const TypeInfo& record = static_cast<const RecordValueType&>(type).Record();
                // Without a description there are no fields to list, so any object is accepted.
                if (!record.IsDescribed()) {
                    return Json{{"type", "object"}};
                }
                return Nullable(RefTo(TypeDef(record)));
            }
            case FieldKind::ObjectRef:
            case FieldKind::TransformRef:
                return RefTo("objectPath");
            case FieldKind::ComponentRef: {
                Json schema = RefTo("componentPath");
                schema["description"] = "A " +
                                        m_registry.NameOf(static_cast<const RefValueType&>(type).Target()) +
                                        ": \"PATH\" or \"PATH:Type\".";
                return schema;
            }
            case FieldKind::Template:
                // "pattern" applies to strings only, so null still passes. It is not anchored at
                // the start and checks just the ending.
                return Json{{"type", {"string", "null"}},
                            {"pattern", "\\.json$"},
                            {"description", "An object template: \"templates/NAME.json\"."}};
            case FieldKind::DataAsset:
                return Json{
                    {"type", {"string", "null"}},
                    {"pattern", "\\.json$"},
                    {"description",
                     "A " + m_registry.NameOf(static_cast<const DataRefValueType&>(type).AssetType()) +
                         " data asset: \"data/NAME.json\"."}};
            case FieldKind::Asset: {
                const auto& assetType = static_cast<const AssetValueType&>(type);
                const AssetInfo* info = m_registry.FindAsset(assetType.AssetType());
                Json schema = {{"type", {"string", "null"}}};
                // An asset type the registry does not know is still a string or null, only without
                // a description or pattern.
                if (info != nullptr) {
                    std::string description =
                        "A " + std::string(AssetKindName(info->kind)) + " under the game folder";
                    std::string pattern;
                    if (!info->extensions.empty()) {
                        pattern = "(";
                        // The backslash escapes the dot that each extension must start with:
                        // ".png" and ".jpg" give (\.png|\.jpg)$. The parentheses make the end
                        // anchor hold for each extension and not just the last.
                        for (std::size_t i = 0; i < info->extensions.size(); ++i) {
                            pattern.append(i ? "|" : "").append("\\").append(info->extensions[i]);
                        }
                        pattern += ")$";
                    }
                    // The class's assets that are no file ("builtin:cube") match as well.
                    if (!info->builtinNames.empty()) {
                        std::string names;
                        description += ", or one of ";
                        for (std::size_t i = 0; i < info->builtinNames.size(); ++i) {
                            names.append(i ? "|" : "").append(info->builtinNames[i]);
                            description.append(i ? ", " : "")
                                .append(kBuiltinAssetPrefix)
                                .append(info->builtinNames[i]);
                        }
                        // With the prefix "builtin:" and the names cube and sphere, the pattern
                        // becomes ^builtin:(cube|sphere)$|(\.png)$. Without extensions there is no
                        // pattern, so any string passes and the names appear only in the
                        // description.
                        if (!pattern.empty()) {
                            pattern = "^" + std::string(kBuiltinAssetPrefix) + "(" + names + ")$|" + pattern;
                        }
                    }
                    schema["description"] = description + ".";
                    if (!pattern.empty()) {
                        schema["pattern"] = pattern;
                    }
                }
                return schema;
            }
            case FieldKind::ActionList:
                return RefTo("actionList");
            case FieldKind::Constant:
                return Json{{"type", {"boolean", "number", "string", "null"}}};
        }
        // A kind without a case above gets the empty schema, which accepts any value.
        return Json::object();
    }

    // Made at first use and shared by all fields of the enumeration. An enumeration contains no
    // other types, so no guard against recursion is needed. Any integer passes, including one that
    // belongs to no name.
    std::string EnumDef(const EnumInfo& info) {
        const std::string name = "enum." + info.Name();
        if (!m_defs.contains(name)) {
            Json names = Json::array();
            for (const auto& value : info.Values()) {
                names.push_back(value.first);
            }
            m_defs[name] = Json{{"description", info.Name() + " by name or by number."},
                                {"anyOf", Json::array({Json{{"enum", names}}, Json{{"type", "integer"}}})}};
        }
        return name;
    }

    const TypeRegistry& m_registry;
    Json m_defs = Json::object();
    // Names of types whose TypeDef call has begun but not yet stored its result.
    std::set<std::string> m_inProgress;
    std::set<std::string> m_operations;
};

}  // namespace

// Characters outside ASCII are written as they are, and dump throws on invalid UTF-8, so names and
// docs in the registry must be valid UTF-8.
std::string Schema::Build(const TypeRegistry& registry, SchemaKind kind) {
    SchemaBuilder builder(registry);
    return builder.Build(kind).dump(2);
}

std::string Schema::BuildFormat(const TypeRegistry& registry, std::string_view format) {
    const FileFormatInfo* info = registry.FindFormat(format);
    // Build dereferences the record and describes the file by its fields, so a format without a
    // described record gives an empty string, just like an unknown name.
    if (info == nullptr || info->record == nullptr || !info->record->IsDescribed()) {
        return {};
    }
    SchemaBuilder builder(registry);
    return builder.Build(*info).dump(2);
}

}  // namespace ck
