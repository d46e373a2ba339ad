/*
 * Fills C++ objects from parsed JSON, guided by the type descriptions of the registry. ReadFields
 * matches the members of an object to fields, and ReadValue picks a reader by the field's kind;
 * the readers of lists, maps and records come back to these two for nested values. A place string
 * such as "items[2].name" grows and shrinks with the nesting and goes into each message. Problems
 * are reported to the diagnostics and reading goes on, so one pass can report several. References
 * are resolved against the context's objects while reading, so those objects and their components
 * must exist beforehand.
 */
#include "casualkit/engine/data/ValueReader.h"

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace ck {
namespace {

// Built by appending: GCC 12 warns wrongly at -O3 about "'" + std::string(...).
std::string Quoted(std::string_view text) {
    return std::string("'").append(text).append("'");
}

// Restores a place string to its length on entry when the scope ends.
class PlaceScope {
public:
    // The length is taken in the initialiser list, before the body appends. The suffix is copied
    // into place at once, so a temporary string such as the result of IndexSuffix may be passed.
    PlaceScope(std::string& place, std::string_view suffix) : m_place(place), m_length(place.size()) {
        place += suffix;
    }
    PlaceScope(std::string& place, std::string_view open, std::string_view name, std::string_view close = {})
        : m_place(place), m_length(place.size()) {
        place += open;
        place += name;
        place += close;
    }
    // Scopes must end in the reverse order of their creation, which nested blocks ensure; each
    // then cuts off exactly what it added. The continue and return statements in the readers need
    // no clean-up of their own.
    ~PlaceScope() { m_place.resize(m_length); }
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;

private:
    std::string& m_place;
    std::size_t m_length;
};

// A missing bound is shown as "...", so the text can be built for a field that has just one of the
// two.
std::string RangeText(const FieldInfo& field) {
    return (field.minimum ? FormatNumber(*field.minimum) : std::string("...")) + ".." +
           (field.maximum ? FormatNumber(*field.maximum) : std::string("..."));
}

std::string IndexSuffix(std::size_t index) {
    return std::string("[").append(std::to_string(index)).append("]");
}

// Edits (insert, delete, change, swap of neighbours) between two names, case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    const auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    const std::size_t width = b.size() + 1;
    // One flat table, row by row: d[i * width + j] is the cost of turning the first i characters
    // of a into the first j of b. The extra row and column stand for the empty prefix.
    std::vector<std::size_t> d((a.size() + 1) * width);
    // Against an empty prefix the cost is the length of the other one: i deletions here, j
    // insertions in the next loop.
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i * width] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The three choices are to delete from a, to insert from b, or to keep or replace the
            // last character, which is free when both are the same.
            std::size_t best = std::min({d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1,
                                         d[(i - 1) * width + j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // Two swapped neighbours count as one edit: "Spede" against "Speed" costs 1 here,
            // where two replacements would cost 2. The tests on i and j keep the indices from
            // going below zero.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                best = std::min(best, d[(i - 2) * width + j - 2] + 1);
            }
            d[i * width + j] = best;
        }
    }
    return d[a.size() * width + b.size()];
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, float* out) {
    // The length is tested first, so text[0] exists and the digits below come in whole pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha is opaque unless a fourth pair overwrites it, so out must have room for four floats
    // even for the short form.
    out[3] = 1;
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            // Earlier channels may already be written at this point. The caller must therefore
            // treat out as unusable on false, as ReadVector4 does by passing a local array.
            return false;
        }
        // Maps 0..255 to 0..1: in "#FF8000" the pair "80" gives 8 * 16 + 0 = 128, and 128 / 255 is
        // about 0.502.
        out[channel] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Messages

void ValueReader::Error(const JsonValue& at, std::string_view place, std::string message) {
    // A JSON value carries just its offset; line and column are worked out here, when there is a
    // message to write.
    const TextPosition position = m_context.document.Position(at.offset);
    m_context.diagnostics.Error(m_context.file, position.line, position.column, std::string(place),
                                std::move(message));
}

void ValueReader::Warning(const JsonValue& at, std::string_view place, std::string message) {
    const TextPosition position = m_context.document.Position(at.offset);
    m_context.diagnostics.Warning(m_context.file, position.line, position.column, std::string(place),
                                  std::move(message));
}

std::string ValueReader::ClosestName(std::string_view name, std::span<const std::string_view> candidates) {
    std::string_view best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (std::string_view candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        // The strict comparison lets the first of several equally close candidates win. Without
        // candidates the distance stays at its maximum and the result is empty.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // Close means a typo or two, not a different word.
    const std::size_t limit = std::max<std::size_t>(1, std::min<std::size_t>(3, name.size() / 3));
    return bestDistance <= limit ? std::string(best) : std::string();
}

// ---------------------------------------------------------------------------------------------------
// Fields

void ValueReader::ReadFields(const JsonValue& object, const TypeInfo& type, void* self, std::string& place,
                             std::span<const std::string_view> reserved) {
    // Works from the JSON members and not from the fields, so a field the file leaves out keeps
    // the value self already has.
    if (!object.IsObject()) {
        Error(object, place,
              "expected an object with the fields of " + type.Name() + ", got " +
                  std::string(JsonTypeName(object)));
        return;
    }
    for (const JsonValue& member : m_context.document.Children(object)) {
        // Reserved keys belong to the caller, which reads them itself; without this test they
        // would be reported as unknown fields.
        if (std::find(reserved.begin(), reserved.end(), member.Key()) != reserved.end()) {
            continue;
        }
        const FieldInfo* field = type.FindField(member.Key());
        if (field == nullptr) {
            // A warning only: a file written for a newer kit still loads.
            std::vector<std::string_view> names;
            // The names are collected only after a failed lookup, so a file without mistakes does
            // not pay for the suggestion.
            for (const FieldInfo& f : type.Fields()) {
                names.push_back(f.name);
            }
            const std::string suggestion = ClosestName(member.Key(), names);
            Warning(
                member, place,
                type.Name() + " has no field " + Quoted(member.Key()) +
                    (suggestion.empty() ? "; it is ignored" : "; did you mean " + Quoted(suggestion) + "?"));
            continue;
        }
        // The dot is left out at the top level: a field reads "speed" there and "stats.speed"
        // inside a field named stats.
        PlaceScope scope(place, place.empty() ? "" : ".", field->name);
        ReadValue(member, *field->type, *field, field->Get(self), place);
    }
}

// On failure the error is already reported and out is untouched, so callers just return.
bool ValueReader::ReadNumber(const JsonValue& json, std::string_view place, double& out) {
    if (!json.IsNumber()) {
        Error(json, place, "expected a number, got " + std::string(JsonTypeName(json)));
        return false;
    }
    // Stops infinities and NaN here, so the comparisons and conversions in the callers work on
    // finite numbers.
    if (!std::isfinite(json.Number())) {
        Error(json, place, "the number is too large");
        return false;
    }
    out = json.Number();
    return true;
}

// Writes size floats to out, at most 4. In the array form nothing is written unless every element
// is good; the hex form writes channel by channel and needs an out of four floats.
bool ValueReader::ReadVector(const JsonValue& json, std::size_t size, std::string_view place, float* out,
                             bool color) {
    if (color && json.IsString()) {
        if (ParseHexColor(json.Text(), out)) {
            return true;
        }
        Error(json, place,
              "expected a colour [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\", got " + Quoted(json.Text()));
        return false;
    }
    // A colour of three numbers is accepted for four: values[3] starts at 1, so [1, 0, 0] is read
    // as opaque red.
    const bool alphaOptional = color && size == 4;
    // The count is checked before the loop, which is what keeps i inside the four slots of values.
    if (!json.IsArray() || (json.count != size && !(alphaOptional && json.count == 3))) {
        const std::string expected = color ? "a colour [r, g, b, a] of numbers 0..1"
                                           : "an array of " + std::to_string(size) + " numbers";
        const std::string got = json.IsArray() ? "an array of " + std::to_string(json.count) + " values"
                                               : std::string(JsonTypeName(json));
        Error(json, place, "expected " + expected + ", got " + got);
        return false;
    }
    float values[4] = {0, 0, 0, 1};
    std::size_t i = 0;
    bool ok = true;
    // A bad element does not end the loop, so each wrong element of the array gets its own
    // message. The index advances for bad ones too.
    for (const JsonValue& element : m_context.document.Children(json)) {
        double number = 0;
        if (!ReadNumber(element, place, number)) {
            // The range is tested before the cast, since converting a double outside float's range
            // is undefined in C++.
            ok = false;
        } else if (std::abs(number) > std::numeric_limits<float>::max()) {
            Error(element, place, "the number is too large for a float");
            ok = false;
        } else {
            values[i] = static_cast<float>(number);
        }
        ++i;
    }
    if (ok) {
        std::copy(values, values + size, out);
    }
    return ok;
}

// The value pointer must address an object of exactly the C++ type that type describes; the casts
// below do not check it. The vector cases pass the address of the first component and so rely on
// the components lying next to each other.
void ValueReader::ReadValue(const JsonValue& json, const ValueType& type, const FieldInfo& field, void* value,
                            std::string& place) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            ReadBool(json, value, place);
            return;
        case FieldKind::Int:
            ReadInt(json, static_cast<const IntValueType&>(type), field, value, place);
            return;
        case FieldKind::Float:
        case FieldKind::Double:
            ReadFloat(json, type.Kind(), field, value, place);
            return;
        case FieldKind::String:
            ReadString(json, value, place);
            return;
        case FieldKind::Enum:
            ReadEnum(json, static_cast<const EnumValueType&>(type), value, place);
            return;
        case FieldKind::Vector2:
            ReadVector(json, 2, place, &(*static_cast<Vec2*>(value))[0], false);
            return;
        case FieldKind::Vector3:
            ReadVector(json, 3, place, &(*static_cast<Vec3*>(value))[0], false);
            return;
        case FieldKind::Vector4:
            ReadVector4(json, field.color, value, place);
            return;
        case FieldKind::Rotation:
            ReadRotation(json, value, place);
            return;
        case FieldKind::List:
            // The same field description is passed on to the elements, and to map values below, so
            // its limits and colour flag apply to each of them. A record gets none, because its
            // own fields carry theirs.
            ReadList(json, static_cast<const ListValueType&>(type), field, value, place);
            return;
        case FieldKind::Map:
            ReadMap(json, static_cast<const MapValueType&>(type), field, value, place);
            return;
        case FieldKind::Record:
            ReadRecord(json, static_cast<const RecordValueType&>(type).Record(), value, place);
            return;
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            ReadReference(json, static_cast<const RefValueType&>(type), value, place);
            return;
        case FieldKind::Template:
            ReadTemplate(json, value, place);
            return;
        case FieldKind::DataAsset:
            ReadDataAsset(json, static_cast<const DataRefValueType&>(type), value, place);
            return;
        case FieldKind::Asset:
            ReadAsset(json, static_cast<const AssetValueType&>(type), value, place);
            return;
        case FieldKind::ActionList:
            ReadActionList(json, static_cast<const ActionListValueType&>(type), value, place);
            return;
        case FieldKind::Constant:
            ReadFreeConstant(json, *static_cast<ActionArg*>(value), place);
            return;
    }
}

// There is no expected kind here, so the JSON type decides what the constant becomes. On an error
// out keeps what it held.
void ValueReader::ReadFreeConstant(const JsonValue& json, ActionArg& out, std::string_view place) {
    switch (json.type) {
        case JsonValue::Type::Null:
            out = ActionArg();
            return;
        case JsonValue::Type::Bool:
            out = ActionArg::Bool(json.boolean);
            return;
        case JsonValue::Type::String:
            out = ActionArg::String(std::string(json.Text()));
            return;
        // A whole number within 32 bits becomes an Int, so 5 gives Int and 5.5 gives Float. A
        // whole number outside that range, such as 2147483648, is not refused but goes on to the
        // Float path.
        case JsonValue::Type::Number: {
            // Written without a fraction it is an int, as a listener's constant would be.
            if (json.integral && json.Integer() >= std::numeric_limits<std::int32_t>::min() &&
                json.Integer() <= std::numeric_limits<std::int32_t>::max()) {
                out = ActionArg::Int(static_cast<std::int32_t>(json.Integer()));
                return;
            }
            double number = 0;
            if (!ReadNumber(json, place, number)) {
                return;
            }
            if (std::abs(number) > std::numeric_limits<float>::max()) {
                Error(json, place, "the number is too large for a float");
                return;
            }
            out = ActionArg::Float(static_cast<float>(number));
            return;
        }
        // Both leave the switch for the error below. Listing them instead of a default lets a
        // compiler point out a JSON type added later.
        case JsonValue::Type::Array:
        case JsonValue::Type::Object:
            break;
    }
    Error(json, place,
          "expected true or false, a number or a string, got " + std::string(JsonTypeName(json)));
}

// ---------------------------------------------------------------------------------------------------
// Plain values

void ValueReader::ReadBool(const JsonValue& json, void* value, std::string_view place) {
    // There is no conversion: 0, 1 and "true" are errors, and the field keeps its value.
    if (!json.IsBool()) {
        Error(json, place, "expected true or false, got " + std::string(JsonTypeName(json)));
        return;
    }
    *static_cast<bool*>(value) = json.boolean;
}

void ValueReader::ReadInt(const JsonValue& json, const IntValueType& type, const FieldInfo& field,
                          void* value, std::string_view place) {
    double number = 0;
    if (!ReadNumber(json, place, number)) {
        return;
    }
    // What counts is the value, not the spelling: 3.0 is accepted as 3, while 2.5 is refused.
    if (!json.integral && number != std::floor(number)) {
        Error(json, place, "expected a whole number, got " + FormatNumber(number));
        return;
    }
    // The range is tested twice because a double cannot hold every whole number beyond 2^53. The
    // second test compares the exact integer when the file gave one.
    if (number < static_cast<double>(type.Min()) || number > static_cast<double>(type.Max()) ||
        (json.integral && (json.Integer() < type.Min() || json.Integer() > type.Max()))) {
        Error(json, place,
              "the number is outside " + std::to_string(type.Min()) + ".." + std::to_string(type.Max()));
        return;
    }
    const std::int64_t integer = json.integral ? json.Integer() : static_cast<std::int64_t>(number);
    // The type's range above is a hard limit, the field's own range is advice: with a minimum of
    // 0, the value -3 gives a warning and is still stored.
    if ((field.minimum && static_cast<double>(integer) < *field.minimum) ||
        (field.maximum && static_cast<double>(integer) > *field.maximum)) {
        Warning(json, place, "the value " + std::to_string(integer) + " is outside " + RangeText(field));
    }
    type.Set(value, integer);
}

void ValueReader::ReadFloat(const JsonValue& json, FieldKind kind, const FieldInfo& field, void* value,
                            std::string_view place) {
    double number = 0;
    if (!ReadNumber(json, place, number)) {
        return;
    }
    // Only a float field has this limit; a double field takes any finite number.
    if (kind == FieldKind::Float && std::abs(number) > std::numeric_limits<float>::max()) {
        Error(json, place, "the number is too large for a float");
        return;
    }
    // As in ReadInt, a value outside the field's limits is reported and stored all the same.
    if ((field.minimum && number < *field.minimum) || (field.maximum && number > *field.maximum)) {
        Warning(json, place, "the value " + FormatNumber(number) + " is outside " + RangeText(field));
    }
    if (kind == FieldKind::Float) {
        *static_cast<float*>(value) = static_cast<float>(number);
    } else {
        *static_cast<double*>(value) = number;
    }
}

void ValueReader::ReadString(const JsonValue& json, void* value, std::string_view place) {
    // Null empties the string, while a value of another type is an error and leaves the old text.
    if (json.IsNull()) {
        static_cast<std::string*>(value)->clear();
        return;
    }
    if (!json.IsString()) {
        Error(json, place, "expected a string, got " + std::string(JsonTypeName(json)));
        return;
    }
    static_cast<std::string*>(value)->assign(json.Text());
}

void ValueReader::ReadEnum(const JsonValue& json, const EnumValueType& type, void* value,
                           std::string_view place) {
    const EnumInfo& info = type.Info();
    // A string must match a value's name exactly. An unknown one lists the accepted names, unless
    // the enumeration has none to list.
    if (json.IsString()) {
        if (const auto number = info.Find(json.Text())) {
            type.Set(value, *number);
            return;
        }
        Error(json, place,
              Quoted(json.Text()) + " is no value of " + info.Name() +
                  (info.Values().empty() ? std::string() : "; expected one of " + info.NameList()));
        return;
    }
    // A number is taken as it is if it fits 32 bits; it is not checked against the named values.
    if (json.IsNumber() && json.integral && json.Integer() >= std::numeric_limits<std::int32_t>::min() &&
        json.Integer() <= std::numeric_limits<std::int32_t>::max()) {
        type.Set(value, static_cast<std::int32_t>(json.Integer()));
        return;
    }
    Error(
        json, place,
        "expected a value of " + info.Name() + " by name or number, got " + std::string(JsonTypeName(json)));
}

void ValueReader::ReadVector4(const JsonValue& json, bool color, void* value, std::string_view place) {
    // Reading goes into a local array, so a colour that fails halfway through its digits leaves
    // the field's vector unchanged.
    float values[4] = {0, 0, 0, 1};
    if (ReadVector(json, 4, place, values, color)) {
        *static_cast<Vec4*>(value) = Vec4(values[0], values[1], values[2], values[3]);
    }
}

void ValueReader::ReadRotation(const JsonValue& json, void* value, std::string_view place) {
    // An array of the wrong length is caught here to get a message that speaks of Euler angles.
    // Other wrong types pass on to ReadVector, which reports them.
    if (json.IsArray() && json.count != 3) {
        Error(json, place,
              "expected Euler angles [x, y, z] in degrees, got an array of " + std::to_string(json.count) +
                  " values");
        return;
    }
    // The file holds three angles but the field holds a quaternion, so the conversion runs only
    // after all three were read.
    Vec3 euler(0);
    if (ReadVector(json, 3, place, &euler[0], false)) {
        *static_cast<Quat*>(value) = math::Euler(euler);
    }
}

// ---------------------------------------------------------------------------------------------------
// Lists, maps and records

void ValueReader::ReadList(const JsonValue& json, const ListValueType& type, const FieldInfo& field,
                           void* value, std::string& place) {
    // Null empties the list. A value that is neither null nor an array leaves it as it was.
    if (json.IsNull()) {
        type.Resize(value, 0);
        return;
    }
    if (!json.IsArray()) {
        Error(json, place, "expected an array, got " + std::string(JsonTypeName(json)));
        return;
    }
    // The list gets its final size before any element is read, so the addresses from At do not
    // move while the elements are filled. An element that fails keeps what Resize left in its
    // slot.
    type.Resize(value, json.count);
    std::size_t index = 0;
    for (const JsonValue& element : m_context.document.Children(json)) {
        PlaceScope scope(place, IndexSuffix(index));
        ReadValue(element, type.Element(), field, type.At(value, index), place);
        ++index;
    }
}

void ValueReader::ReadMap(const JsonValue& json, const MapValueType& type, const FieldInfo& field,
                          void* value, std::string& place) {
    if (json.IsNull()) {
        type.Clear(value);
        return;
    }
    if (!json.IsObject()) {
        Error(json, place, "expected an object of key: value pairs, got " + std::string(JsonTypeName(json)));
        return;
    }
    // Cleared only once the JSON is known to be an object, so a wrong type does not lose the
    // entries. The file replaces the map; it does not merge into it.
    type.Clear(value);
    for (const JsonValue& member : m_context.document.Children(json)) {
        // The scope opens before the key is checked, so a message about a bad key already shows
        // that key in its place.
        PlaceScope scope(place, "[", member.Key(), "]");
        MapKey key;
        // The key is settled before Insert runs, so a bad key adds no entry. A bad value, by
        // contrast, is found after its entry was inserted.
        if (!ReadMapKey(member, type.Key(), key, place)) {
            continue;
        }
        ReadValue(member, type.Value(), field, type.Insert(value, key), place);
    }
}

bool ValueReader::ReadMapKey(const JsonValue& member, const ValueType& keyType, MapKey& key,
                             std::string_view place) {
    // Maps keyed by anything but an enumeration take the member's name as the key text without a
    // check.
    if (keyType.Kind() != FieldKind::Enum) {
        key.text = std::string(member.Key());
        return true;
    }
    const EnumInfo& info = static_cast<const EnumValueType&>(keyType).Info();
    // Names come first, and a number written as the key is the fallback, since JSON keys are
    // strings in any case.
    if (const auto named = info.Find(member.Key())) {
        key.number = *named;
        return true;
    }
    const std::string_view text = member.Key();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key.number);
    // The whole text must be consumed: "3" is the number 3, but "3x" stops at the x and is
    // refused.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Error(member, place,
              "the key " + Quoted(text) + " is no value of " + info.Name() +
                  (info.Values().empty() ? std::string() : "; expected one of " + info.NameList()));
        return false;
    }
    return true;
}

void ValueReader::ReadRecord(const JsonValue& json, const TypeInfo& record, void* value, std::string& place) {
    // Null leaves the record's fields as they are, unlike a list or map, which null empties.
    if (json.IsNull()) {
        return;
    }
    // An entry can exist before its description has run. Its field list could not be relied on
    // then, and members would be reported as unknown fields.
    if (!record.IsDescribed()) {
        Error(json, place, "the record type " + record.Name() + " is not registered");
        return;
    }
    ReadFields(json, record, value, place);
}

// ---------------------------------------------------------------------------------------------------
// Templates, data assets and assets

ValueReader::AssetText ValueReader::CheckAssetText(const JsonValue& json, std::string_view place) {
    if (json.IsNull() || (json.IsString() && json.Text().empty())) {
        return AssetText::None;
    }
    if (!json.IsString()) {
        Error(json, place,
              "expected the path of a file under the game folder, got " + std::string(JsonTypeName(json)));
        return AssetText::Refused;
    }
    // Tested after the empty case, so null and "" are still accepted in a file read without an
    // asset source.
    if (m_context.assets == nullptr) {
        Error(json, place, "this file cannot refer to assets");
        return AssetText::Refused;
    }
    return AssetText::Path;
}

void ValueReader::ReadTemplate(const JsonValue& json, void* value, std::string_view place) {
    auto& ref = *static_cast<TemplateRef*>(value);
    switch (CheckAssetText(json, place)) {
        case AssetText::None:
            ref.reset();
            return;
        case AssetText::Refused:
            return;
        case AssetText::Path:
            break;
    }
    std::string why;
    // The reason for a failure comes back in why and is reported at the value that named the file.
    // The old reference is replaced only when something was found.
    TemplateRef found = m_context.assets->ResolveTemplate(json.Text(), m_context.diagnostics, why);
    if (!found) {
        Error(json, place, why);
        return;
    }
    ref = std::move(found);
}

void ValueReader::ReadDataAsset(const JsonValue& json, const DataRefValueType& type, void* value,
                                std::string_view place) {
    switch (CheckAssetText(json, place)) {
        case AssetText::None:
            type.Set(value, nullptr);
            return;
        case AssetText::Refused:
            return;
        case AssetText::Path:
            break;
    }
    std::string why;
    std::shared_ptr<DataAsset> found = m_context.assets->ResolveData(json.Text(), m_context.diagnostics, why);
    if (!found) {
        Error(json, place, why);
        return;
    }
    // The file is resolved without regard to the field's class; Set is what refuses an asset of
    // the wrong one. Then the message names the class the file holds, or "another type" if that
    // class is not described.
    if (!type.Set(value, found)) {
        const DataAsset& held = *found;
        const TypeInfo* actual = m_context.registry.Find(typeid(held));
        Error(json, place,
              Quoted(json.Text()) + " holds " +
                  (actual ? "a " + actual->Name() : std::string("another type")) + ", not a " +
                  m_context.registry.NameOf(type.AssetType()));
    }
}

void ValueReader::ReadAsset(const JsonValue& json, const AssetValueType& type, void* value,
                            std::string_view place) {
    switch (CheckAssetText(json, place)) {
        case AssetText::None:
            type.Set(value, nullptr);
            return;
        case AssetText::Refused:
            return;
        case AssetText::Path:
            break;
    }
    // Looked up before the built-in prefix is tested, because both ways need the class's
    // AssetInfo.
    const AssetInfo* info = m_context.registry.FindAsset(type.AssetType());
    if (info == nullptr) {
        Error(
            json, place,
            "assets of class " + m_context.registry.NameOf(type.AssetType()) + " have no registered loader");
        return;
    }
    if (json.Text().starts_with(kBuiltinAssetPrefix)) {
        ReadBuiltinAsset(json, *info, type, value, place);
        return;
    }
    std::string why;
    // The pointer has lost its type here. The match with the field rests on info having been found
    // through the field's own AssetType.
    std::shared_ptr<const void> found =
        m_context.assets->ResolveAsset(*info, json.Text(), m_context.diagnostics, why);
    if (!found) {
        Error(json, place, why);
        return;
    }
    type.Set(value, std::move(found));
}

void ValueReader::ReadBuiltinAsset(const JsonValue& json, const AssetInfo& info, const AssetValueType& type,
                                   void* value, std::string_view place) {
    // The caller has already checked that the text starts with the prefix, so cutting it off
    // leaves just the name.
    const std::string_view name = json.Text().substr(kBuiltinAssetPrefix.size());
    // A class may have no function for built-in assets; that gives the same error as an unknown
    // name.
    std::shared_ptr<const void> found = info.builtin ? info.builtin(name) : nullptr;
    if (!found) {
        std::string known;
        // Each name is listed with its prefix, in the form in which a file has to write it.
        for (const std::string& each : info.builtinNames) {
            known += (known.empty() ? "" : ", ") + std::string(kBuiltinAssetPrefix) + each;
        }
        Error(json, place,
              "there is no built-in " + info.name + " '" + std::string(name) + "'" +
                  (known.empty() ? std::string(" (the class has none)") : " (there are " + known + ")"));
        return;
    }
    type.Set(value, std::move(found));
}

// ---------------------------------------------------------------------------------------------------
// References

bool ValueReader::ResolveTarget(const JsonValue& at, std::string_view text, std::string_view place,
                                SceneObject*& object, Object*& target, const TypeInfo*& targetType) {
    // The outputs are reset first and mean something only when the result is true. Then object is
    // the object of the path, target is that object or one of its components, and targetType is
    // null unless the text named a type.
    object = nullptr;
    target = nullptr;
    targetType = nullptr;
    if (m_context.objects == nullptr) {
        Error(at, place, "this file cannot refer to scene objects");
        return false;
    }
    // "PATH:Type" names a component; a path whose last name has a colon in it is tried whole.
    std::string_view path = text;
    std::string_view typeName;
    bool ambiguous = false;
    // Splits at the last colon: "Player/Model:Type" gives the path "Player/Model" and the type
    // name "Type".
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        path = text.substr(0, colon);
        typeName = text.substr(colon + 1);
        object = m_context.objects->Find(path, &ambiguous);
    }
    if (object == nullptr) {
        // Reached when there was no colon or when the part before it names no object. The whole
        // text is then a path, and the type name is dropped. If both readings are possible, the
        // split one wins.
        if (SceneObject* whole = m_context.objects->Find(text, &ambiguous)) {
            object = whole;
            path = text;
            typeName = {};
        }
    }
    if (object == nullptr) {
        Error(at, place,
              "no object " + Quoted(path) + " in this file (paths start at the file's root objects)");
        return false;
    }
    if (ambiguous) {
        // Only a warning: the reference still resolves, to the first match.
        Warning(at, place, "several objects have the path " + Quoted(path) + "; the first one is used");
    }
    target = object;
    if (typeName.empty()) {
        return true;
    }
    targetType = m_context.registry.Find(typeName);
    if (targetType == nullptr || targetType->Kind() != TypeKind::Component) {
        Error(at, place, Quoted(typeName) + " is no component type");
        return false;
    }
    // The first component that casts to the type is taken, so the order of the object's components
    // decides between several.
    for (const auto& component : object->Components()) {
        if (targetType->Cast(*component) != nullptr) {
            target = component.get();
            return true;
        }
    }
    Error(at, place, Quoted(path) + " has no " + targetType->Name() + " component");
    return false;
}

void ValueReader::ReadReference(const JsonValue& json, const RefValueType& type, void* value,
                                std::string_view place) {
    // Null and "" both clear the reference, and do so before ResolveTarget, so they work in files
    // that have no scene objects.
    if (json.IsNull() || (json.IsString() && json.Text().empty())) {
        type.Set(value, nullptr);
        return;
    }
    if (!json.IsString()) {
        Error(json, place,
              "expected an object path such as \"Player/Model\"" +
                  std::string(type.Kind() == FieldKind::ComponentRef ? " or \"Player/Model:Type\"" : "") +
                  ", got " + std::string(JsonTypeName(json)));
        return;
    }
    SceneObject* object = nullptr;
    Object* target = nullptr;
    const TypeInfo* targetType = nullptr;
    // ResolveTarget has reported the reason already, and the reference keeps its old value.
    if (!ResolveTarget(json, json.Text(), place, object, target, targetType)) {
        return;
    }
    switch (type.Kind()) {
        case FieldKind::ObjectRef:
            // With a type in the text the target would be a component, which this kind of field
            // cannot hold, so it is refused instead of quietly using the object.
            if (targetType != nullptr) {
                Error(json, place,
                      "an object reference names an object; leave out \":" + targetType->Name() + "\"");
                return;
            }
            type.Set(value, object);
            return;
        case FieldKind::TransformRef:
            if (targetType != nullptr) {
                Error(json, place,
                      "a transform reference names an object; leave out \":" + targetType->Name() + "\"");
                return;
            }
            type.Set(value, &object->GetTransform());
            return;
        default:
            break;
    }
    // Only component references get past the switch.
    if (targetType == nullptr) {
        // "PATH" alone: the object's first component of the field's class.
        for (const auto& component : object->Components()) {
            if (type.Accepts(*component)) {
                type.Set(value, component.get());
                return;
            }
        }
        Error(json, place,
              Quoted(json.Text()) + " has no " + m_context.registry.NameOf(type.Target()) + " component");
        return;
    }
    // The named component exists but may be of a class the field does not take; Set then returns
    // false and the message names both classes.
    if (!type.Set(value, target)) {
        Error(json, place,
              Quoted(json.Text()) + " is a " + targetType->Name() + ", not a " +
                  m_context.registry.NameOf(type.Target()));
    }
}

// ---------------------------------------------------------------------------------------------------
// Action lists

void ValueReader::ReadActionList(const JsonValue& json, const ActionListValueType& type, void* value,
                                 std::string& place) {
    ActionListBase& list = type.Get(value);
    // Null clears the listeners, while a value of another wrong type is an error and leaves them
    // alone.
    if (json.IsNull()) {
        list.ClearPersistent();
        return;
    }
    if (!json.IsArray()) {
        Error(json, place,
              "expected an array of listeners { \"target\": ..., \"call\": ... }, got " +
                  std::string(JsonTypeName(json)));
        return;
    }
    // Listeners are collected apart and installed in one step after the loop. A bad one is
    // reported and left out, and the good ones still take effect.
    std::vector<PersistentListener> listeners;
    std::size_t index = 0;
    for (const JsonValue& element : m_context.document.Children(json)) {
        // The index counts refused listeners too, so the place in a message matches the position
        // in the file.
        PlaceScope scope(place, IndexSuffix(index++));
        PersistentListener listener;
        if (ReadListener(element, type.ListArg(), listener, place)) {
            listeners.push_back(std::move(listener));
        }
    }
    list.SetPersistent(std::move(listeners));
    // The scopes of the loop have ended, so place is back to the list's own place and carries no
    // index.
    list.SetName(place);
}

bool ValueReader::ReadListener(const JsonValue& json, ArgKind listArg, PersistentListener& out,
                               std::string_view place) {
    if (!json.IsObject()) {
        Error(json, place,
              "expected a listener { \"target\": ..., \"call\": ..., \"arg\": ... }, got " +
                  std::string(JsonTypeName(json)));
        return false;
    }
    const JsonDocument& doc = m_context.document;
    // Unknown keys are reported but do not refuse the listener.
    for (const JsonValue& member : doc.Children(json)) {
        if (member.Key() != "target" && member.Key() != "call" && member.Key() != "arg") {
            Warning(member, place, "a listener has no key " + Quoted(member.Key()) + "; it is ignored");
        }
    }
    const JsonValue* targetJson = doc.Member(json, "target");
    const JsonValue* callJson = doc.Member(json, "call");
    if (targetJson == nullptr || !targetJson->IsString()) {
        // The message points at the wrong value if there is one, and at the whole listener if the
        // key is missing.
        Error(targetJson ? *targetJson : json, place,
              "a listener needs a \"target\": an object path, or PATH:Type for a component");
        return false;
    }
    if (callJson == nullptr || !callJson->IsString() || callJson->Text().empty()) {
        Error(callJson ? *callJson : json, place, "a listener needs a \"call\": the name of an operation");
        return false;
    }
    SceneObject* object = nullptr;
    Object* target = nullptr;
    const TypeInfo* targetType = nullptr;
    if (!ResolveTarget(*targetJson, targetJson->Text(), place, object, target, targetType)) {
        return false;
    }
    // A path without a type means the object itself, so the operations come from the description
    // of SceneObject, provided that class is registered.
    if (targetType == nullptr) {
        targetType = m_context.registry.Find(typeid(SceneObject));
        if (targetType == nullptr) {
            Error(*targetJson, place, "objects have no operations here; name a component with PATH:Type");
            return false;
        }
    }
    const OperationInfo* op = targetType->FindOperation(callJson->Text());
    if (op == nullptr) {
        std::vector<std::string_view> names;
        // Climbs the same bases as FindOperation, so a suggestion can name an inherited operation.
        for (const TypeInfo* t = targetType; t != nullptr; t = t->Base()) {
            for (const OperationInfo& candidate : t->Operations()) {
                names.push_back(candidate.name);
            }
        }
        const std::string suggestion = ClosestName(callJson->Text(), names);
        Error(*callJson, place,
              targetType->Name() + " has no operation " + Quoted(callJson->Text()) +
                  (suggestion.empty() ? std::string() : "; did you mean " + Quoted(suggestion) + "?"));
        return false;
    }
    // The target is kept by id and the operation by pointer. That pointer refers into the
    // registry's descriptions, so the registry has to outlive the listener.
    out.target = target->Id();
    out.targetPath = std::string(targetJson->Text());
    out.call = op->name;
    out.operation = op;
    if (const JsonValue* argJson = doc.Member(json, "arg")) {
        // A superfluous argument does no harm, so the listener is kept and the value goes unread.
        if (op->arg == ArgKind::None) {
            Warning(*argJson, place,
                    targetType->Name() + "." + op->name + " takes no argument; \"arg\" is ignored");
            return true;
        }
        // Read into a local first, because ReadConstant may have set part of it by the time it
        // fails.
        ActionArg constant;
        if (!ReadConstant(*argJson, *op, constant, place)) {
            return false;
        }
        out.constant = std::move(constant);
        return true;
    }
    // Without an "arg" the listener receives what the list passes, so the two kinds must fit. A
    // list passing Int suits a Float operation; one passing Float to an Int operation is refused.
    if (!TypeRegistry::ArgFits(op->arg, listArg)) {
        Error(json, place,
              targetType->Name() + "." + op->name + " takes " + std::string(ArgKindName(op->arg)) +
                  " and this list passes " + std::string(ArgKindName(listArg)) +
                  "; give the listener an \"arg\"");
        return false;
    }
    return true;
}

bool ValueReader::ReadConstant(const JsonValue& json, const OperationInfo& op, ActionArg& out,
                               std::string_view place) {
    const auto expected = [&op] {
        return "expected " + std::string(ArgKindName(op.arg)) + " for " + op.name + ", got ";
    };
    // The kind comes from the operation and not from the JSON: the number 3 becomes a Float
    // constant for an operation that takes a float.
    out.kind = op.arg;
    switch (op.arg) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            if (!json.IsBool()) {
                Error(json, place, expected() + std::string(JsonTypeName(json)));
                return false;
            }
            out.boolValue = json.boolean;
            return true;
        case ArgKind::Int:
        case ArgKind::Enum: {
            // A name can be looked up only if the operation records which enumeration it takes.
            // Otherwise a string falls through to the number test and is refused there.
            if (op.arg == ArgKind::Enum && json.IsString() && op.argType != nullptr) {
                const EnumInfo* info = m_context.registry.FindEnum(*op.argType);
                if (const auto number = info ? info->Find(json.Text()) : std::nullopt) {
                    out.intValue = *number;
                    return true;
                }
                Error(json, place,
                      Quoted(json.Text()) + " is no value of " +
                          (info ? info->Name() : std::string("the enumeration")));
                return false;
            }
            // Stricter than ReadInt: the number must be stored as an integer and fit 32 bits, and
            // no fractional form is converted.
            if (!json.IsNumber() || !json.integral ||
                json.Integer() < std::numeric_limits<std::int32_t>::min() ||
                json.Integer() > std::numeric_limits<std::int32_t>::max()) {
                Error(json, place,
                      expected() + (json.IsNumber() ? std::string("a number that is no 32-bit integer")
                                                    : std::string(JsonTypeName(json))));
                return false;
            }
            out.intValue = static_cast<std::int32_t>(json.Integer());
            return true;
        }
        case ArgKind::Float: {
            double number = 0;
            if (!json.IsNumber() || !ReadNumber(json, place, number) ||
                std::abs(number) > std::numeric_limits<float>::max()) {
                if (!json.IsNumber()) {
                    Error(json, place, expected() + std::string(JsonTypeName(json)));
                }
                return false;
            }
            out.floatValue = static_cast<float>(number);
            return true;
        }
        case ArgKind::String:
            if (!json.IsString()) {
                Error(json, place, expected() + std::string(JsonTypeName(json)));
                return false;
            }
            out.stringValue = std::string(json.Text());
            return true;
        case ArgKind::Vector3:
            return ReadVector(json, 3, place, &out.vectorValue[0], false);
        case ArgKind::Object:
        case ArgKind::Component: {
            // Null is a valid argument and gives an empty id.
            if (json.IsNull()) {
                out.objectValue = ObjectId{};
                return true;
            }
            if (!json.IsString()) {
                Error(json, place, expected() + std::string(JsonTypeName(json)));
                return false;
            }
            SceneObject* object = nullptr;
            Object* target = nullptr;
            const TypeInfo* targetType = nullptr;
            // The text may be "PATH" or "PATH:Type", so the stored id can be that of an object or
            // of a component.
            if (!ResolveTarget(json, json.Text(), place, object, target, targetType)) {
                return false;
            }
            // The kind says only that a component is wanted; acceptsTarget, where the operation
            // has one, checks the class while the file position is still known for the message.
            if (op.arg == ArgKind::Component && op.acceptsTarget != nullptr && !op.acceptsTarget(*target)) {
                Error(json, place,
                      Quoted(json.Text()) + " has no " +
                          (op.argType ? m_context.registry.NameOf(*op.argType) : std::string("fitting")) +
                          " component for " + op.name);
                return false;
            }
            out.objectValue = target->Id();
            return true;
        }
    }
    return false;
}

}  // namespace ck
