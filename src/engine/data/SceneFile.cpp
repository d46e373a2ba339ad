/*
 * Builds scene objects from JSON in two passes over one parsed document. Build walks the object
 * tree, makes each object, indexes it by path, adds its components and queues each component with
 * its JSON. ReadAllFields then fills the queued components, when every path a field may name is in
 * the index. Load does this for a list of root objects and LoadTemplate for a single dormant one.
 * The document, the context and the index must last until the second pass ends, as the queue and
 * the reader point into them.
 */
#include "casualkit/engine/data/SceneFile.h"

#include "casualkit/engine/core/LayerNames.h"
#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueReader.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ck {
namespace {

// These feed only the "did you mean" hint. Build tests the keys one by one itself, so a key added
// there must be added here to be suggested.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// AddComponents has already dealt with these two when the fields are read, so ReadFields is told
// of them apart from the type's own fields.
constexpr std::array<std::string_view, 2> kComponentKeys = {"type", "enabled"};

// Builds one file's objects: first every object and component, then every field.
class TreeBuilder {
public:
    // The context and document are kept by reference and must outlive the builder. m_reader is
    // built from m_read, so m_read has to stay declared before it.
    TreeBuilder(const SceneFileContext& context, const JsonDocument& document, Diagnostics& diagnostics)
        : m_context(context),
          m_document(document),
          m_read{context.registry, document, context.file, diagnostics, &m_index, context.assets},
          m_reader(m_read) {}

    // Makes one object and, by recursion, everything below it. `where` is the place for errors
    // found before the object has a path of its own: the parent's path, or nothing for a root.
    // Null means that nothing was made for this JSON, children included.
    SceneObject* Build(const JsonValue& json, Transform* parent, const std::string& parentPath, Scene& scene,
                       bool dormant, std::string_view where) {
        if (!json.IsObject()) {
            m_reader.Error(
                json, where,
                "expected an object { \"name\": ..., ... }, got " + std::string(JsonTypeName(json)));
            return nullptr;
        }
        const JsonValue* name = m_document.Member(json, "name");
        if (name == nullptr || !name->IsString()) {
            m_reader.Error(name ? *name : json, where,
                           "an object needs a \"name\" string; it is left out with everything below it");
            return nullptr;
        }
        // A root named "Player" has the path "Player", and its child "Gun" has "Player/Gun".
        std::string ownPath = parentPath.empty() ? std::string(name->Text())
                                                 : std::string(parentPath).append("/").append(name->Text());
        // A child starts in the staging scene and moves under its parent at once; made in `scene` it
        // would cost a search of the scene's root list to take it out again.
        SceneObject& object =
            m_context.engine.CreateObject(std::string(name->Text()), parent ? &m_staging : &scene, dormant);
        if (parent != nullptr) {
            // Parent before any component exists: nothing hears about the move.
            object.GetTransform().SetParent(parent, /*worldPositionStays=*/false);
        }
        // ownPath is moved from here, so the index's own string is used from now on. Queued
        // components keep its address until ReadAllFields, so the index must not relocate its
        // strings while later objects are added.
        const std::string& path = m_index.Add(std::move(ownPath), object);

        // Both lists wait until the loop ends, so tag, layer, active state and placement are set
        // before any component or child is made, whatever order the file has its keys in. If a
        // list appears twice, the last one counts.
        const JsonValue* components = nullptr;
        const JsonValue* children = nullptr;
        for (const JsonValue& member : m_document.Children(json)) {
            const std::string_view key = member.Key();
            if (key == "name" || key == "$schema") {
                continue;
            }
            if (key == "tag") {
                if (member.IsString()) {
                    object.SetTag(std::string(member.Text()));
                } else {
                    m_reader.Error(member, path,
                                   "\"tag\" must be a string, got " + std::string(JsonTypeName(member)));
                }
            } else if (key == "layer") {
                ReadLayer(member, object, path);
            } else if (key == "active") {
                if (member.IsBool()) {
                    object.SetActive(member.boolean);
                } else {
                    m_reader.Error(
                        member, path,
                        "\"active\" must be true or false, got " + std::string(JsonTypeName(member)));
                }
            } else if (key == "position" || key == "rotation" || key == "scale") {
                ReadPlacement(member, object, path);
            } else if (key == "components") {
                components = &member;
            } else if (key == "children") {
                children = &member;
            } else {
                const std::string suggestion = ValueReader::ClosestName(key, kObjectKeys);
                m_reader.Warning(
                    member, path,
                    "an object has no key '" + std::string(key) + "'" +
                        (suggestion.empty() ? "; it is ignored" : "; did you mean '" + suggestion + "'?"));
            }
        }
        if (components != nullptr) {
            AddComponents(*components, object, path);
        }
        if (children != nullptr) {
            if (!children->IsArray()) {
                m_reader.Error(*children, path, "\"children\" must be an array of objects");
            } else {
                for (const JsonValue& child : m_document.Children(*children)) {
                    // The result is not needed: a child that fails has reported why, and its
                    // siblings are still built.
                    Build(child, &object.GetTransform(), path, scene, dormant, path);
                }
            }
        }
        return &object;
    }

    // Must run once, after the last Build. A field of the first object may name the last one,
    // which is not in the index any earlier.
    void ReadAllFields() {
        std::string place;
        for (const Pending& pending : m_pending) {
            // Gives places such as "Player/Gun:Weapon" for a component of type Weapon on that
            // object.
            place.assign(*pending.path).append(":").append(pending.type->Name());
            m_reader.ReadFields(*pending.json, *pending.type, pending.type->Cast(*pending.component), place,
                                kComponentKeys);
        }
    }

    ValueReader& Reader() { return m_reader; }

private:
    // Owns nothing: the JSON belongs to the document and the component to its scene object, so
    // neither may go before the fields are read.
    struct Pending {
        const JsonValue* json;
        Component* component;
        const TypeInfo* type;
        const std::string* path;  // the object's path, kept by m_index
    };

    void ReadLayer(const JsonValue& member, SceneObject& object, const std::string& path) {
        static const LayerNames kDefaultLayers;
        const LayerNames& layers = m_context.layers ? *m_context.layers : kDefaultLayers;
        if (member.IsString()) {
            if (const auto layer = layers.Find(member.Text())) {
                object.SetLayer(*layer);
            } else {
                m_reader.Error(member, path,
                               "no layer is named '" + std::string(member.Text()) +
                                   "' (name layers in settings.json's \"layers\")");
            }
        } else if (member.IsNumber() && member.integral && member.Integer() >= 0 &&
                   member.Integer() < LayerNames::kCount) {
            // The range is checked on the full integer before the cast, so a huge number cannot be
            // cut down to a valid layer. -1, 2.5 and LayerNames::kCount itself all end in the
            // error below.
            object.SetLayer(static_cast<int>(member.Integer()));
        } else {
            m_reader.Error(member, path, "\"layer\" must be a layer name or a number 0..31");
        }
    }

    // Sets position, rotation or scale as a whole or not at all: the transform is touched only
    // after all three numbers have passed, so one bad number keeps the object's former value.
    void ReadPlacement(const JsonValue& member, SceneObject& object, const std::string& path) {
        const std::string_view key = member.Key();
        const char* expected = key == "rotation" ? "Euler angles [x, y, z] in degrees" : "[x, y, z]";
        // The count check also keeps the index `i` within `values` in the loop below.
        if (!member.IsArray() || member.count != 3) {
            m_reader.Error(member, path,
                           std::string("\"").append(key).append("\" must be ").append(expected));
            return;
        }
        float values[3] = {0, 0, 0};
        std::size_t i = 0;
        for (const JsonValue& element : m_document.Children(member)) {
            if (!element.IsNumber() || !std::isfinite(element.Number())) {
                m_reader.Error(element, path,
                               std::string("\"").append(key).append("\" must be ").append(expected));
                return;
            }
            // 1e39 is finite as a double and passes the check above, but the largest float is
            // about 3.4e38.
            if (std::abs(element.Number()) > std::numeric_limits<float>::max()) {
                // It would become infinity in the object's placement.
                m_reader.Error(
                    element, path,
                    std::string("\"").append(key).append("\": the number is too large for a float"));
                return;
            }
            values[i++] = static_cast<float>(element.Number());
        }
        const Vec3 v(values[0], values[1], values[2]);
        Transform& t = object.GetTransform();
        if (key == "position") {
            t.SetLocalPosition(v);
        } else if (key == "rotation") {
            t.SetLocalEulerAngles(v);
        } else {
            t.SetLocalScale(v);
        }
    }

    // A bad entry is reported and skipped by itself; the rest of the list and the object stay.
    void AddComponents(const JsonValue& list, SceneObject& object, const std::string& path) {
        if (!list.IsArray()) {
            m_reader.Error(list, path, "\"components\" must be an array of { \"type\": ..., fields }");
            return;
        }
        for (const JsonValue& json : m_document.Children(list)) {
            if (!json.IsObject()) {
                m_reader.Error(json, path, "a component must be an object { \"type\": ..., fields }");
                continue;
            }
            const JsonValue* typeName = m_document.Member(json, "type");
            if (typeName == nullptr || !typeName->IsString()) {
                m_reader.Error(typeName ? *typeName : json, path, "a component needs a \"type\" string");
                continue;
            }
            const TypeInfo* type = m_context.registry.Find(typeName->Text());
            // A registered name of another kind is refused like an unknown one, since only
            // components can be attached to an object. The hint is likewise drawn from component
            // types alone.
            if (type == nullptr || type->Kind() != TypeKind::Component) {
                std::vector<std::string_view> names;
                for (const TypeInfo* t : m_context.registry.Types()) {
                    if (t->Kind() == TypeKind::Component) {
                        names.push_back(t->Name());
                    }
                }
                const std::string suggestion = ValueReader::ClosestName(typeName->Text(), names);
                m_reader.Error(
                    *typeName, path,
                    "unknown component type '" + std::string(typeName->Text()) + "'" +
                        (suggestion.empty() ? std::string() : "; did you mean '" + suggestion + "'?"));
                continue;
            }
            std::unique_ptr<Component> component = type->MakeComponent();
            if (component == nullptr) {
                m_reader.Error(*typeName, path, type->Name() + " cannot be made (it is abstract)");
                continue;
            }
            // Set before the component joins the object, so the object gets it in its final
            // enabled state. A value of the wrong kind is an error, but the component is still
            // added as it was made.
            if (const JsonValue* enabled = m_document.Member(json, "enabled")) {
                if (enabled->IsBool()) {
                    component->SetEnabled(enabled->boolean);
                } else {
                    m_reader.Error(*enabled, path + ":" + type->Name(), "\"enabled\" must be true or false");
                }
            }
            // Ownership passes to the object here, so the queue keeps the address of the returned
            // reference instead of the emptied pointer.
            Component& added = object.AddComponent(std::move(component));
            m_pending.push_back({&json, &added, type, &path});
        }
    }

    const SceneFileContext& m_context;
    const JsonDocument& m_document;
    ObjectPathIndex m_index;
    ReadContext m_read;
    ValueReader m_reader;
    std::vector<Pending> m_pending;
    // Holds a child only between its creation and SetParent; roots are made in the target scene
    // directly.
    Scene m_staging{"(staging)", 0};
};

// Parses into the caller's document, because the builder's JSON pointers refer to it long after
// this returns.
bool ParseFile(const SceneFileContext& context, JsonDocument& document, std::string text,
               Diagnostics& diagnostics) {
    if (!document.Parse(std::move(text))) {
        const TextPosition at = document.Position(document.ErrorOffset());
        diagnostics.Error(context.file, at.line, at.column, {}, "not JSON: " + document.Error());
        return false;
    }
    return true;
}

}  // namespace

// True means the text had the shape of a scene, not that it was free of errors; those are found
// only in `diagnostics`.
bool SceneFile::Load(const SceneFileContext& context, std::string text, Scene& scene, bool dormant,
                     Diagnostics& diagnostics) {
    JsonDocument document;
    if (!ParseFile(context, document, std::move(text), diagnostics)) {
        return false;
    }
    TreeBuilder builder(context, document, diagnostics);
    const JsonValue& root = document.Root();
    if (!root.IsObject()) {
        builder.Reader().Error(
            root, {},
            "a scene file is an object { \"objects\": [ ... ] }, got " + std::string(JsonTypeName(root)));
        return false;
    }
    const JsonValue* objects = nullptr;
    for (const JsonValue& member : document.Children(root)) {
        if (member.Key() == "objects") {
            objects = &member;
        } else if (member.Key() != "$schema") {
            builder.Reader().Warning(
                member, {}, "a scene file has no key '" + std::string(member.Key()) + "'; it is ignored");
        }
    }
    // A scene without the key counts as an empty scene and succeeds with a warning, while a key
    // that holds something other than an array fails.
    if (objects == nullptr) {
        builder.Reader().Warning(root, {}, "the scene has no \"objects\"; it is empty");
        return true;
    }
    if (!objects->IsArray()) {
        builder.Reader().Error(*objects, {}, "\"objects\" must be an array of objects");
        return false;
    }
    // Roots have no parent and an empty parent path, so their paths begin with their own names. A
    // root that cannot be built is skipped and the others go on.
    for (const JsonValue& object : document.Children(*objects)) {
        builder.Build(object, nullptr, {}, scene, dormant, {});
    }
    builder.ReadAllFields();
    return true;
}

SceneObject* SceneFile::LoadTemplate(const SceneFileContext& context, std::string text, Scene& scene,
                                     Diagnostics& diagnostics) {
    JsonDocument document;
    if (!ParseFile(context, document, std::move(text), diagnostics)) {
        return nullptr;
    }
    TreeBuilder builder(context, document, diagnostics);
    const JsonValue& root = document.Root();
    // Catches a scene file given as a template. With a "name" beside "objects" the text is taken
    // as an object, and Build warns about the odd key. A root that is no object passes through
    // here too, and Build reports it.
    if (root.IsObject() && document.Member(root, "objects") != nullptr &&
        document.Member(root, "name") == nullptr) {
        builder.Reader().Error(root, {}, "a template file is one object { \"name\": ..., ... }, not a scene");
        return nullptr;
    }
    SceneObject* object = builder.Build(root, nullptr, {}, scene, /*dormant=*/true, {});
    // When Build gave null it stopped before adding any component, so the queue is empty and this
    // does nothing.
    builder.ReadAllFields();
    return object;
}

}  // namespace ck
