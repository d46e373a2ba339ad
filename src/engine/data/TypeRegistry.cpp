/*
 * Keeps the descriptions of C++ types, answers lookups by name or by std::type_info, and uses them
 * to call an operation by name on a live object. Entry and EnumEntry create a description on first
 * request and return the same one afterwards; Finish marks a type described and opens it to lookup
 * by name. The type, enum and asset tables own their entries, while separate vectors keep the
 * order for listings. Call joins the parts: TypeOf finds the class, FindOperation climbs its
 * bases, ArgFits compares argument kinds and the owner's Cast yields the pointer that invoke
 * receives.
 */
#include "casualkit/engine/data/TypeRegistry.h"

#include "casualkit/engine/core/Assert.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <cctype>
#include <cstdlib>
#include <cxxabi.h>

namespace ck {

// The switch has no default, so a compiler that checks enum switches can point out a kind left
// without a name; "?" is reached only by a value outside the cases. The returned views refer to
// string literals and stay valid for the whole run.
std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Vector2:
            return "2D vector";
        case FieldKind::Vector3:
            return "3D vector";
        case FieldKind::Vector4:
            return "4D vector";
        case FieldKind::Rotation:
            return "rotation";
        case FieldKind::List:
            return "list";
        case FieldKind::Map:
            return "map";
        case FieldKind::Record:
            return "record";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::TransformRef:
            return "transform reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Template:
            return "template";
        case FieldKind::DataAsset:
            return "data asset";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::ActionList:
            return "action list";
        case FieldKind::Constant:
            return "constant";
    }
    return "?";
}

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Image:
            return "image";
        case AssetKind::Material:
            return "material";
        case AssetKind::Mesh:
            return "mesh";
        case AssetKind::Sound:
            return "sound clip";
        case AssetKind::Animation:
            return "animation";
        case AssetKind::Video:
            return "video";
    }
    return "?";
}

// Supplies the words for "takes X, not Y" messages. None reads as "nothing", so calling an int
// operation with an argument of kind None is reported as "takes int, not nothing".
std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Vector3:
            return "3D vector";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
        case ArgKind::Enum:
            return "enumeration";
    }
    return "?";
}

bool RecordValueType::HasRefs() const {
    return m_record->HasRefs();
}

// Recurses through lists, map values and record fields until it reaches a value that is none of
// these, and hands visit its type and address. A list of 2 records with 3 plain fields each gives
// 6 calls; an empty list or map gives none. Map keys are not visited.
void ForEachLeafValue(const ValueType& type, void* value,
                      const std::function<void(const ValueType&, void*)>& visit) {
    switch (type.Kind()) {
        case FieldKind::List: {
            const auto& list = static_cast<const ListValueType&>(type);
            // The size is read once, before the loop, so visit may change elements in place but
            // must not shrink the list.
            for (std::size_t i = 0, size = list.Size(value); i < size; ++i) {
                ForEachLeafValue(list.Element(), list.At(value, i), visit);
            }
            return;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapValueType&>(type);
            map.ForEach(value,
                        [&](const MapKey&, void* entry) { ForEachLeafValue(map.Value(), entry, visit); });
            return;
        }
        case FieldKind::Record:
            for (const FieldInfo& field : static_cast<const RecordValueType&>(type).Record().Fields()) {
                ForEachLeafValue(*field.type, field.Get(value), visit);
            }
            return;
        default:
            visit(type, value);
            return;
    }
}

namespace detail {

void WarnMissingArgument(const std::string& operation) {
    Log::Warning("{0} was not called: the object it is given no longer exists", operation);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------------
// EnumInfo, TypeInfo

std::optional<std::int32_t> EnumInfo::Find(std::string_view name) const {
    // Names are compared exactly, case included. The nullopt result keeps an unknown name distinct
    // from a name whose value is 0.
    for (const auto& [valueName, value] : m_values) {
        if (valueName == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view EnumInfo::NameOf(std::int32_t value) const {
    // If two names share a value, the one stored first is returned. The view points into m_values;
    // a value without a name gives an empty view.
    for (const auto& [valueName, v] : m_values) {
        if (v == value) {
            return valueName;
        }
    }
    return {};
}

std::string EnumInfo::NameList() const {
    std::string out;
    for (const auto& entry : m_values) {
        if (!out.empty()) {
            out += ", ";
        }
        out += entry.first;
    }
    return out;
}

std::unique_ptr<Component> TypeInfo::MakeComponent() const {
    return m_makeComponent ? m_makeComponent() : nullptr;
}

std::shared_ptr<DataAsset> TypeInfo::MakeAsset() const {
    return m_makeAsset ? m_makeAsset() : nullptr;
}

// Compares addresses, not names, which works because the registry keeps one TypeInfo per C++ type.
// The walk starts at this type, so a type is also its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->m_base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// Looks in m_fields alone and does not climb to m_base, unlike FindOperation. The pointer refers
// into that list and holds only while the list is left unchanged.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : m_fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// Starts at the class itself and climbs, so an operation redeclared in a derived class hides the
// base's one of that name. The result may belong to a base, which is why Call casts through
// op->owner and not through the type it started from.
const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->m_base) {
        for (const OperationInfo& op : type->m_operations) {
            if (op.name == name) {
                return &op;
            }
        }
    }
    return nullptr;
}

const std::string* TypeInfo::ListRunBy(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->m_base) {
        for (const auto& [operation, list] : type->m_listsRun) {
            if (operation == name) {
                return &list;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// TypeRegistry

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

// Creates the entry undescribed, with a name derived from the C++ type. Other descriptions can
// point at it before its own is complete; Find by type_info keeps returning null until Finish has
// run.
TypeInfo& TypeRegistry::Entry(const std::type_info& type) {
    auto& slot = m_types[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<TypeInfo>(type);
        slot->m_name = ReadableName(type);
    }
    return *slot;
}

// Unlike a type, an enumeration has no described state: it is listed and can be found as soon as
// its entry exists.
EnumInfo& TypeRegistry::EnumEntry(const std::type_info& type) {
    auto& slot = m_enums[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<EnumInfo>(type);
        slot->m_name = ReadableName(type);
        m_enumOrder.push_back(slot.get());
    }
    return *slot;
}

const ValueType* TypeRegistry::FindValueType(const std::type_info& type) const {
    const auto it = m_valueTypes.find(std::type_index(type));
    return it == m_valueTypes.end() ? nullptr : it->second.get();
}

const ValueType& TypeRegistry::AddValueType(const std::type_info& type, std::unique_ptr<ValueType> made) {
    // Making a list's value type can describe a record that holds the same list, which adds it first:
    // the first one stays, since fields already point at it.
    return *m_valueTypes.try_emplace(std::type_index(type), std::move(made)).first->second;
}

// The name must be final before this call, because it is copied into m_byName as the key. When two
// types share a name, the later one is still listed in m_order and found by its C++ type; only the
// lookup by name misses it. Finishing the same entry twice would list it twice.
void TypeRegistry::Finish(TypeInfo& info) {
    info.m_described = true;
    const auto [it, inserted] = m_byName.try_emplace(info.m_name, &info);
    if (!inserted && it->second != &info) {
        Log::Error("Two described types are named {0}; files find the first", info.m_name);
    }
    m_order.push_back(&info);
}

void TypeRegistry::AddAsset(AssetInfo info) {
    // The key is taken before info is moved from. A repeated class is assigned into its existing
    // slot, so pointers already handed out see the new contents and its place in m_assetOrder
    // stays the same.
    const std::type_index key(*info.type);
    auto& slot = m_assets[key];
    if (!slot) {
        slot = std::make_unique<AssetInfo>(std::move(info));
        m_assetOrder.push_back(slot.get());
    } else {
        *slot = std::move(info);
    }
}

// A repeated section name takes the new type but keeps its position in the list.
void TypeRegistry::AddSection(std::string name, const TypeInfo& type) {
    for (auto& [sectionName, sectionType] : m_sections) {
        if (sectionName == name) {
            sectionType = &type;
            return;
        }
    }
    m_sections.emplace_back(std::move(name), &type);
}

void TypeRegistry::AddFormat(FileFormatInfo format) {
    for (FileFormatInfo& known : m_formats) {
        if (known.name == format.name) {
            known = std::move(format);
            return;
        }
    }
    m_formats.push_back(std::move(format));
}

// The pointer refers into a vector, so declaring another format afterwards can invalidate it.
const FileFormatInfo* TypeRegistry::FindFormat(std::string_view name) const {
    for (const FileFormatInfo& format : m_formats) {
        if (format.name == name) {
            return &format;
        }
    }
    return nullptr;
}

std::string TypeRegistry::ReadableName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied into full before the demangler's buffer is released. If demangling fails,
    // the raw type name is used, and freeing the null pointer is harmless.
    std::string full = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's buffer
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // This has to go before the qualifier scan: that scan drops only the identifier in front of
    // "::", and here a parenthesis stands there. The search repeats because template arguments can
    // contain the text again.
    for (std::size_t at = full.find(kAnonymous); at != std::string::npos; at = full.find(kAnonymous)) {
        full.erase(at, kAnonymous.size());
    }
    // Drop every namespace (and enclosing class) qualifier: "ck::BaseDatabase<ck::LevelData>" reads
    // "BaseDatabase<LevelData>".
    std::string out;
    // Marks where the current identifier begins in out. In the example below, "ck" is cut back to
    // length 0, "BaseDatabase<" moves the mark to 13, and the second "ck" is cut back to 13 before
    // "LevelData>" is added.
    std::size_t tokenStart = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(tokenStart);
            ++i;
            continue;
        }
        const bool identifier = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        out += c;
        if (!identifier) {
            tokenStart = out.size();
        }
    }
    return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

// An entry that exists but is not finished counts as absent, so callers never get a half-filled
// description from here.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    const auto it = m_types.find(std::type_index(type));
    return it == m_types.end() || !it->second->m_described ? nullptr : it->second.get();
}

// Looks up the object's exact class. An undescribed class derived from a described one gives null;
// its bases are not tried.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    return Find(typeid(object));
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    for (const EnumInfo* info : m_enumOrder) {
        if (info->Name() == name) {
            return info;
        }
    }
    return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) const {
    const auto it = m_enums.find(std::type_index(type));
    return it == m_enums.end() ? nullptr : it->second.get();
}

const AssetInfo* TypeRegistry::FindAsset(const std::type_info& type) const {
    const auto it = m_assets.find(std::type_index(type));
    return it == m_assets.end() ? nullptr : it->second.get();
}

std::vector<const EnumInfo*> TypeRegistry::Enums() const {
    return m_enumOrder;
}

std::vector<const AssetInfo*> TypeRegistry::Assets() const {
    return m_assetOrder;
}

// Registered names are tried first, since they may differ from the C++ name. A type that is
// entered but not described falls through to ReadableName.
std::string TypeRegistry::NameOf(const std::type_info& type) const {
    if (const TypeInfo* info = Find(type)) {
        return info->Name();
    }
    if (const EnumInfo* info = FindEnum(type)) {
        return info->Name();
    }
    if (const AssetInfo* info = FindAsset(type)) {
        return info->name;
    }
    return ReadableName(type);
}

// The order of the arguments matters: a Float operation accepts an Int, but an Int operation
// refuses a Float. An operation that takes None accepts any kind.
bool TypeRegistry::ArgFits(ArgKind operationArg, ArgKind given) {
    if (operationArg == ArgKind::None || operationArg == given) {
        return true;
    }
    switch (operationArg) {
        case ArgKind::Float:
            return given == ArgKind::Int || given == ArgKind::Enum;
        case ArgKind::Int:
            return given == ArgKind::Enum;
        case ArgKind::Enum:
            return given == ArgKind::Int;
        // Object and Component pass for each other here because the kind alone does not tell which
        // class the value has.
        case ArgKind::Object:
        case ArgKind::Component:
            return given == ArgKind::Object || given == ArgKind::Component;
        default:
            return false;
    }
}

bool TypeRegistry::Call(Object& target, std::string_view operation, const ActionArg& arg) const {
    const TypeInfo* type = TypeOf(target);
    if (type == nullptr) {
        Log::Error("Cannot call {0}: the class of its target is not described", operation);
        return false;
    }
    const OperationInfo* op = type->FindOperation(operation);
    if (op == nullptr) {
        Log::Error("{0} has no operation {1}", type->Name(), operation);
        return false;
    }
    if (!ArgFits(op->arg, arg.kind)) {
        Log::Error("{0}.{1} takes {2}, not {3}", type->Name(), operation, ArgKindName(op->arg),
                   ArgKindName(arg.kind));
        return false;
    }
    // The operation belongs to the target's class or one of its bases, so the target is one of its owner.
    void* self = op->owner->Cast(target);
    // The null test after the assert stands on its own, so a failed cast returns false and invoke
    // is not reached with a null pointer.
    CK_ASSERT(self != nullptr, "an operation's class casts every object whose class found it");
    if (self == nullptr) {
        return false;
    }
    op->invoke(self, arg);
    return true;
}

const TypeRegistry* TypeRegistry::Of(const Engine& engine) {
    const TemplateLibrary* library = TemplateLibrary::Of(engine);
    return library ? &library->Registry() : nullptr;
}

void TypeRegistry::Install(Engine& engine) const {
    TemplateLibrary::Install(engine, *this);
}

}  // namespace ck
