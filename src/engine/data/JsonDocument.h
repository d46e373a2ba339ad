#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// One value of a parsed JSON text (32 bytes). Strings, keys and children live in the document.
struct JsonValue {
    enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    /// The number was written without a fraction or an exponent and fits in 64 bits: Integer() is it.
    bool integral = false;
    /// Byte offset of the value's first character in the text (for line and column).
    std::uint32_t offset = 0;
    /// Children of an array or object, or the length of a string.
    std::uint32_t count = 0;
    std::uint32_t keyLength = 0;
    /// The member name, for a value inside an object.
    const char* key = nullptr;
    union {
        double number;         // Number, not integral
        std::int64_t integer;  // Number, integral
        const char* chars;     // String (escapes resolved)
        std::uint32_t first;   // Array, Object: index of the first child in the document
    };

    JsonValue() : number(0) {}

    bool IsNull() const { return type == Type::Null; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsNumber() const { return type == Type::Number; }
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }

    /// A string's characters; empty for anything else.
    std::string_view Text() const { return IsString() ? std::string_view(chars, count) : std::string_view(); }
    std::string_view Key() const { return key ? std::string_view(key, keyLength) : std::string_view(); }
    /// A number's value (rounded to a double when it is a large integer); 0 for anything else.
    double Number() const { return !IsNumber() ? 0 : integral ? static_cast<double>(integer) : number; }
    /// An integral number's exact value; valid when `integral`.
    std::int64_t Integer() const { return integral ? integer : 0; }
};

/// A line and column, both from 1.
struct TextPosition {
    int line = 1;
    int column = 1;
};

/// A parsed JSON text (RFC 8259, plus an optional UTF-8 byte-order mark): the data layer's reader
/// for scene, template, data and save files. Values keep the offset where they start, so that
/// messages can name a line and column. Nesting deeper than kMaxDepth is refused.
class JsonDocument {
public:
    static constexpr int kMaxDepth = 256;

    JsonDocument() = default;
    // Values view the document's own text: it stays where it is.
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Parses `text`; false when it is not JSON (see Error and ErrorOffset).
    bool Parse(std::string text);

    const JsonValue& Root() const { return m_root; }
    std::span<const JsonValue> Children(const JsonValue& value) const {
        return {m_nodes.data() + value.first, value.count};
    }
    /// The last member of that name in an object; null when absent or when `object` is no object.
    const JsonValue* Member(const JsonValue& object, std::string_view key) const;

    /// What was wrong with the text, and where.
    const std::string& Error() const { return m_error; }
    std::uint32_t ErrorOffset() const { return m_errorOffset; }
    TextPosition Position(std::uint32_t offset) const;
    const std::string& Text() const { return m_text; }

private:
    friend class JsonParser;
    std::string m_text;
    JsonValue m_root;
    std::vector<JsonValue> m_nodes;
    std::deque<std::string> m_strings;  // strings that had escapes
    std::string m_error;
    std::uint32_t m_errorOffset = 0;
    mutable std::vector<std::uint32_t> m_lineStarts;  // built on the first Position call
};

/// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c);

/// Kind of a JSON value for messages ("a string", "an array").
std::string_view JsonTypeName(const JsonValue& value);

}  // namespace ck
