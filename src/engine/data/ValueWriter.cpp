/*
 * Turns described values in memory into compact JSON text, appended piece by piece to the one
 * string m_out. WriteFields walks a type's fields and WriteValue picks the written form by the
 * value's kind; lists, maps and records come back to these two for what they hold, so nested data
 * follows the recursion. Each writer appends just its own value, and whoever called it puts the
 * commas, colons and brackets around it. Nothing here clears m_out, so two values written in a row
 * run together in the text.
 */
#include "casualkit/engine/data/ValueWriter.h"

#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <charconv>
#include <cmath>

namespace ck {

// Bytes from 0x80 up are copied as they are, so UTF-8 text passes through unchanged. Quotes and
// backslashes gain a backslash, and the control characters with a short JSON escape use it.
void ValueWriter::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                // JSON forbids raw control characters in strings. The cast matters where char is
                // signed: a UTF-8 byte such as 0xC3 would be negative there and be taken for one.
                // Byte 0x1f gives the digits 1 (high four bits) and f (low four bits), so it ends
                // in 001f.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 15];
                    out += kHex[c & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {

// A template, so that a float is converted at its own precision: 0.1f gives 0.1, while the same
// value widened to double would give 0.10000000149011612.
template <class F>
void AppendShortest(std::string& out, F value) {
    // JSON has no form for NaN or infinity, so they must be caught before the conversion, which
    // would write them as words.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        out += '0';  // also for -0, which angles read back from rotations often are
        return;
    }
    // Without a format, to_chars gives the shortest text that reads back as the same value,
    // whatever the locale. The longest doubles, such as -2.2250738585072014e-308, take 24
    // characters, so 32 are enough. It adds no terminating null, hence the append up to
    // result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void ValueWriter::AppendNumber(std::string& out, float value) {
    AppendShortest(out, value);
}
void ValueWriter::AppendNumber(std::string& out, double value) {
    AppendShortest(out, value);
}

// Fields at their default value are written too, and a type without fields gives {}. `self` must
// point to an object of the type that `type` describes, since each field finds its value from that
// address.
void ValueWriter::WriteFields(const TypeInfo& type, const void* self) {
    m_out += '{';
    bool first = true;
    for (const FieldInfo& field : type.Fields()) {
        if (!first) {
            m_out += ',';
        }
        first = false;
        AppendString(m_out, field.name);
        m_out += ':';
        WriteValue(*field.type, field.Get(self));
    }
    m_out += '}';
}

// `values` must point to `count` floats that lie one after another; vectors, Euler angles and
// vector constants all come through here.
void ValueWriter::WriteFloats(const float* values, std::size_t count) {
    m_out += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            m_out += ',';
        }
        AppendNumber(m_out, values[i]);
    }
    m_out += ']';
}

// A reference is kept as an id, so the path is looked up at the moment of writing. An id that
// resolves to no object becomes null.
void ValueWriter::WriteRefPath(ObjectId id) {
    Object* target = Object::Resolve(id);
    if (target == nullptr) {
        m_out += "null";
        return;
    }
    // The order of the casts decides the form. An object and its transform both give the bare
    // object path; Transform is tested before Component so that it gets no type suffix.
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        AppendString(m_out, object->Path());
    } else if (auto* transform = dynamic_cast<Transform*>(target)) {
        AppendString(m_out, transform->GetObject().Path());
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        // The type name tells apart the components of one object: a registered type Lamp on
        // Room/Desk gives Room/Desk:Lamp. A type the registry does not know falls back to the word
        // Component.
        const TypeInfo* type = m_registry.TypeOf(*component);
        AppendString(m_out,
                     component->GetObject().Path() + ":" + (type ? type->Name() : std::string("Component")));
    } else {
        m_out += "null";
    }
}

// `value` must point to the very C++ type that `type` describes, as the casts are unchecked. A new
// FieldKind needs its own case: without one nothing is appended, and the key or comma before it is
// left without a value.
void ValueWriter::WriteValue(const ValueType& type, const void* value) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            m_out += *static_cast<const bool*>(value) ? "true" : "false";
            return;
        case FieldKind::Int:
            m_out += std::to_string(static_cast<const IntValueType&>(type).Get(value));
            return;
        case FieldKind::Float:
            AppendNumber(m_out, *static_cast<const float*>(value));
            return;
        case FieldKind::Double:
            AppendNumber(m_out, *static_cast<const double*>(value));
            return;
        case FieldKind::String:
            AppendString(m_out, *static_cast<const std::string*>(value));
            return;
        case FieldKind::Enum:
            WriteEnum(static_cast<const EnumValueType&>(type), value);
            return;
        case FieldKind::Vector2:
            // Taking the address of the first component relies on the vector's floats being
            // contiguous, here and in the two cases below.
            WriteFloats(&(*static_cast<const Vec2*>(value))[0], 2);
            return;
        case FieldKind::Vector3:
            WriteFloats(&(*static_cast<const Vec3*>(value))[0], 3);
            return;
        case FieldKind::Vector4:
            WriteFloats(&(*static_cast<const Vec4*>(value))[0], 4);
            return;
        case FieldKind::Rotation:
            WriteRotation(value);
            return;
        case FieldKind::List:
            WriteList(static_cast<const ListValueType&>(type), value);
            return;
        case FieldKind::Map:
            WriteMap(static_cast<const MapValueType&>(type), value);
            return;
        case FieldKind::Record:
            WriteFields(static_cast<const RecordValueType&>(type).Record(), value);
            return;
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            WriteRefPath(static_cast<const RefValueType&>(type).Get(value));
            return;
        case FieldKind::Template: {
            const TemplateRef& ref = *static_cast<const TemplateRef*>(value);
            WriteAssetPath(ref ? ref->AssetPath() : std::string_view());
            return;
        }
        case FieldKind::DataAsset: {
            // The local pointer keeps the asset alive until its path has been written.
            const std::shared_ptr<DataAsset> asset = static_cast<const DataRefValueType&>(type).Get(value);
            WriteAssetPath(asset ? asset->AssetPath() : std::string_view());
            return;
        }
        case FieldKind::Asset:
            WriteAsset(static_cast<const AssetValueType&>(type), value);
            return;
        case FieldKind::ActionList:
            WriteActionList(static_cast<const ActionListValueType&>(type).Get(value));
            return;
        case FieldKind::Constant:
            WriteConstant(*static_cast<const ActionArg*>(value));
            return;
    }
}

// A number that has no name is written as digits even when names are asked for, so the value is
// not lost.
void ValueWriter::WriteEnum(const EnumValueType& type, const void* value) {
    const std::int32_t number = type.Get(value);
    const std::string_view name = type.Info().NameOf(number);
    if (m_options.enumsByName && !name.empty()) {
        AppendString(m_out, name);
    } else {
        m_out += std::to_string(number);
    }
}

// The quaternion becomes three numbers, in the order and unit that math::EulerAngles gives.
void ValueWriter::WriteRotation(const void* value) {
    const Vec3 euler = math::EulerAngles(*static_cast<const Quat*>(value));
    WriteFloats(&euler[0], 3);
}

void ValueWriter::WriteList(const ListValueType& type, const void* value) {
    const std::size_t size = type.Size(value);
    m_out += '[';
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0) {
            m_out += ',';
        }
        WriteValue(type.Element(), type.At(value, i));
    }
    m_out += ']';
}

// JSON keys must be strings, so an enum key is quoted even as a number: key 2 becomes "2", or its
// name if names are asked for and it has one. Other keys use the text of the MapKey. Entries come
// in the order ForEach visits them.
void ValueWriter::WriteMap(const MapValueType& type, const void* value) {
    const auto* enumKeys =
        type.Key().Kind() == FieldKind::Enum ? &static_cast<const EnumValueType&>(type.Key()) : nullptr;
    bool first = true;
    m_out += '{';
    type.ForEach(value, [&](const MapKey& key, const void* entry) {
        if (!first) {
            m_out += ',';
        }
        first = false;
        if (enumKeys != nullptr) {
            const std::string_view name = enumKeys->Info().NameOf(key.number);
            AppendString(m_out, m_options.enumsByName && !name.empty() ? std::string(name)
                                                                       : std::to_string(key.number));
        } else {
            AppendString(m_out, key.text);
        }
        m_out += ':';
        WriteValue(type.Value(), entry);
    });
    m_out += '}';
}

void ValueWriter::WriteAssetPath(std::string_view path) {
    if (path.empty()) {
        m_out += "null";
    } else {
        AppendString(m_out, path);
    }
}

// The result is null if there is no asset, if its type is not registered, if the type has no
// pathOf function, or if that function gives an empty path. The local pointer keeps the asset
// alive during the call.
void ValueWriter::WriteAsset(const AssetValueType& type, const void* value) {
    const std::shared_ptr<const void> asset = type.Get(value);
    const AssetInfo* info = m_registry.FindAsset(type.AssetType());
    WriteAssetPath(asset && info && info->pathOf ? info->pathOf(asset.get()) : std::string());
}

// The target is written as the path text stored in the listener, not looked up from a live object
// as WriteRefPath does.
void ValueWriter::WriteActionList(const ActionListBase& list) {
    m_out += '[';
    bool first = true;
    for (const PersistentListener& listener : list.Persistent()) {
        if (!first) {
            m_out += ',';
        }
        first = false;
        m_out += "{\"target\":";
        AppendString(m_out, listener.targetPath);
        m_out += ",\"call\":";
        AppendString(m_out, listener.call);
        // Without a constant the "arg" key is left out altogether, which differs from a constant
        // of kind None, written as "arg":null.
        if (listener.constant) {
            m_out += ",\"arg\":";
            WriteConstant(*listener.constant);
        }
        m_out += '}';
    }
    m_out += ']';
}

// The kind says which member of `arg` holds the value. Enum shares the Int branch, so it is
// written as a number whatever enumsByName says.
void ValueWriter::WriteConstant(const ActionArg& arg) {
    switch (arg.kind) {
        case ArgKind::Bool:
            m_out += arg.boolValue ? "true" : "false";
            return;
        case ArgKind::Int:
        case ArgKind::Enum:
            m_out += std::to_string(arg.intValue);
            return;
        case ArgKind::Float:
            AppendNumber(m_out, arg.floatValue);
            return;
        case ArgKind::String:
            AppendString(m_out, arg.stringValue);
            return;
        case ArgKind::Vector3:
            WriteFloats(&arg.vectorValue[0], 3);
            return;
        case ArgKind::Object:
        case ArgKind::Component:
            WriteRefPath(arg.objectValue);
            return;
        case ArgKind::None:
            m_out += "null";
            return;
    }
}

}  // namespace ck
