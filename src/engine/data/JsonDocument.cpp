/*
 * Turns JSON text into a flat list of 32-byte values that refer back to the text.
 * JsonDocument::Parse takes ownership of the text and runs a JsonParser, which fills the
 * document's root, nodes and unescaped strings directly. Each parse step starts at m_pos and, on
 * success, leaves it just past what it consumed; on failure it records an error through Fail and
 * the false result unwinds the whole parse. Afterwards, Member searches the nodes and Position
 * turns a stored byte offset into a line and column.
 */
#include "casualkit/engine/data/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ck {

static_assert(sizeof(JsonValue) == 32, "values are kept small: a large scene has millions of them");

// A recursive-descent parser. Children of a container are collected on a scratch stack while it
// is open and moved into the document's node list, contiguously, when it closes; so a value's
// children are always one span, and nested containers land before their parent's span.
class JsonParser {
public:
    // The parser keeps a reference to the document's text, so the text must be in place before
    // parsing and must not change while values view it.
    explicit JsonParser(JsonDocument& doc) : m_doc(doc), m_text(doc.m_text) {}

    bool Run() {
        std::size_t start = 0;
        if (m_text.size() >= 3 && m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            start = 3;  // UTF-8 byte-order mark, as some editors write it
        }
        // Offsets, lengths and child indexes are stored in 32 bits; the limit keeps every
        // position, including the one just past the end, representable.
        if (m_text.size() > std::numeric_limits<std::uint32_t>::max() - 1) {
            return Fail(0, "the file is too large");
        }
        m_pos = start;
        SkipSpace();
        if (!ParseValue(m_doc.m_root, 0)) {
            return false;
        }
        SkipSpace();
        // One value must use up the whole text, so "1 2" fails at the 2.
        if (m_pos != m_text.size()) {
            return Fail(m_pos, "unexpected text after the end of the JSON value");
        }
        return true;
    }

private:
    // The first failure wins: a later call leaves the message and offset alone. The offset is
    // clamped to the text's length, so it can be passed to Position even when the text ended too
    // early.
    bool Fail(std::size_t at, std::string message) {
        if (m_doc.m_error.empty()) {
            m_doc.m_error = std::move(message);
            m_doc.m_errorOffset = static_cast<std::uint32_t>(std::min(at, m_text.size()));
        }
        return false;
    }

    void SkipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++m_pos;
        }
    }

    // Chooses the parse step from the first character and records the offset before any step moves
    // m_pos. The depth is that of the value itself, with the root at 0; only arrays and objects
    // check it.
    bool ParseValue(JsonValue& out, int depth) {
        if (m_pos >= m_text.size()) {
            return Fail(m_pos, "the text ends where a value was expected");
        }
        out.offset = static_cast<std::uint32_t>(m_pos);
        const char c = m_text[m_pos];
        switch (c) {
            case '{':
                return ParseObject(out, depth);
            case '[':
                return ParseArray(out, depth);
            case '"': {
                out.type = JsonValue::Type::String;
                std::string_view text;
                if (!ParseString(text)) {
                    return false;
                }
                out.chars = text.data();
                out.count = static_cast<std::uint32_t>(text.size());
                return true;
            }
            case 't':
                return ParseLiteral("true", out, JsonValue::Type::Bool, true);
            case 'f':
                return ParseLiteral("false", out, JsonValue::Type::Bool, false);
            case 'n':
                return ParseLiteral("null", out, JsonValue::Type::Null, false);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    return ParseNumber(out);
                }
                return Fail(m_pos, std::string("unexpected character '") + Printable(c) +
                                       "' where a value was expected");
        }
    }

    // Control and non-ASCII bytes are shown as hex, so byte 0x07 appears as \x07 and the message
    // stays printable.
    static std::string Printable(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            return std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
        }
        return std::string(1, c);
    }

    // Checks just the word itself. In "trueish" the literal is accepted and the caller then fails
    // on the leftover "ish". A word cut off by the end of the text does not match.
    bool ParseLiteral(std::string_view word, JsonValue& out, JsonValue::Type type, bool value) {
        if (m_text.compare(m_pos, word.size(), word) != 0) {
            return Fail(m_pos, "unexpected word where a value was expected");
        }
        m_pos += word.size();
        out.type = type;
        out.boolean = value;
        return true;
    }

    // Walks the JSON number grammar by hand first, then lets from_chars convert exactly the
    // characters from start to p. The walk refuses forms such as "1." and "-" before any
    // conversion.
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_pos;
        std::size_t p = m_pos;
        const auto digit = [&](std::size_t i) {
            return i < m_text.size() && m_text[i] >= '0' && m_text[i] <= '9';
        };
        if (m_text[p] == '-') {
            ++p;
        }
        if (!digit(p)) {
            return Fail(p, "a number needs digits");
        }
        // A leading zero stands alone: "012" ends after the 0, and the caller then refuses the
        // "12" that follows.
        if (m_text[p] == '0') {
            ++p;
        } else {
            while (digit(p)) {
                ++p;
            }
        }
        bool integral = true;
        if (p < m_text.size() && m_text[p] == '.') {
            integral = false;
            ++p;
            if (!digit(p)) {
                return Fail(p, "a number needs digits after its decimal point");
            }
            while (digit(p)) {
                ++p;
            }
        }
        if (p < m_text.size() && (m_text[p] == 'e' || m_text[p] == 'E')) {
            integral = false;
            ++p;
            if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) {
                ++p;
            }
            if (!digit(p)) {
                return Fail(p, "a number needs digits in its exponent");
            }
            while (digit(p)) {
                ++p;
            }
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + p;
        out.type = JsonValue::Type::Number;
        m_pos = p;
        // Integers are kept exact when they fit in 64 bits. 9223372036854775808 is one too large,
        // so it falls through to the double conversion and the value's integral flag stays false.
        if (integral) {
            std::int64_t integer = 0;
            const auto [end, ec] = std::from_chars(first, last, integer);
            if (ec == std::errc() && end == last) {
                // This flag tells which member of the union is active, so it must be set together
                // with integer.
                out.integral = true;
                out.integer = integer;
                return true;
            }
        }
        double number = 0;
        const auto [end, ec] = std::from_chars(first, last, number);
        if (ec == std::errc::result_out_of_range) {
            // Too large for a double: out of range for every field, said where it is read.
            number = m_text[start] == '-' ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
        } else if (ec != std::errc() || end != last) {
            return Fail(start, "a number could not be read");
        }
        out.number = number;
        return true;
    }

    // Reads from a given position without moving m_pos or the caller's position; the caller skips
    // the four digits itself.
    bool ReadHex4(std::size_t at, std::uint32_t& out) {
        if (at + 4 > m_text.size()) {
            return Fail(at, "a \\u escape needs four hex digits");
        }
        out = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int v = HexDigitValue(m_text[at + i]);
            if (v < 0) {
                return Fail(at + i, "a \\u escape needs four hex digits");
            }
            // Each digit shifts the earlier ones up by four bits: "00E9" gives 14 * 16 + 9 = 233.
            out = out * 16 + static_cast<std::uint32_t>(v);
        }
        return true;
    }

    // Writes one code point as one to four bytes, the lead byte carrying the top bits and each
    // following byte six more. For example, 0xE9 becomes C3 A9, since 0xE9 >> 6 is 3 and its low
    // six bits are 0x29.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At the opening quote; leaves m_pos after the closing one.
    bool ParseString(std::string_view& out) {
        const std::size_t open = m_pos;
        std::size_t p = m_pos + 1;
        // Fast path: no escapes, the characters are a view of the text.
        while (p < m_text.size()) {
            const char c = m_text[p];
            if (c == '"') {
                // No copy is made: the view points into the document's text, between the quotes.
                out = std::string_view(m_text).substr(open + 1, p - open - 1);
                m_pos = p + 1;
                return true;
            }
            if (c == '\\') {
                break;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail(p, "a string may not contain control characters (write \\n, \\t)");
            }
            ++p;
        }
        if (p >= m_text.size()) {
            return Fail(open, "a string is not closed");
        }
        // The first backslash ends the fast path. What was scanned so far is copied, and the loop
        // below continues from the same p.
        std::string value(m_text, open + 1, p - open - 1);
        while (p < m_text.size()) {
            const char c = m_text[p];
            if (c == '"') {
                // Adding to the end of a deque does not move its existing strings, so views handed
                // out earlier stay valid, even for short strings stored inside the string object.
                m_doc.m_strings.push_back(std::move(value));
                out = m_doc.m_strings.back();
                m_pos = p + 1;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail(p, "a string may not contain control characters (write \\n, \\t)");
            }
            if (c != '\\') {
                value += c;
                ++p;
                continue;
            }
            // A backslash as the very last character has nothing to escape, so the string is
            // reported as not closed.
            if (p + 1 >= m_text.size()) {
                break;
            }
            const char e = m_text[p + 1];
            // p now stands after the escape letter. Errors about the escape therefore step back: p
            // - 2 is the backslash here, and p - 6 is the backslash once four hex digits have been
            // skipped too.
            p += 2;
            switch (e) {
                case '"':
                    value += '"';
                    break;
                case '\\':
                    value += '\\';
                    break;
                case '/':
                    value += '/';
                    break;
                case 'b':
                    value += '\b';
                    break;
                case 'f':
                    value += '\f';
                    break;
                case 'n':
                    value += '\n';
                    break;
                case 'r':
                    value += '\r';
                    break;
                case 't':
                    value += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!ReadHex4(p, cp)) {
                        return false;
                    }
                    p += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (p + 1 < m_text.size() && m_text[p] == '\\' && m_text[p + 1] == 'u' &&
                            ReadHex4(p + 2, low) && low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            p += 6;
                        } else {
                            // ReadHex4 may already have recorded its own error for the second
                            // escape. Since Fail keeps the first message, it is cleared so that
                            // the surrogate message is the one reported.
                            m_doc.m_error.clear();
                            return Fail(p, "a \\u escape of a high surrogate must be followed by a low one");
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Fail(p - 6, "a \\u escape of a low surrogate without a high one");
                    }
                    AppendUtf8(value, cp);
                    break;
                }
                default:
                    return Fail(p - 2, std::string("unknown escape \\") + Printable(e));
            }
        }
        return Fail(open, "a string is not closed");
    }

    bool ParseArray(JsonValue& out, int depth) {
        // The root is at depth 0, so kMaxDepth containers may be open at once and the next one is
        // refused. This bounds the recursion on deeply nested text.
        if (depth >= JsonDocument::kMaxDepth) {
            return Fail(m_pos, "values are nested too deeply");
        }
        out.type = JsonValue::Type::Array;
        ++m_pos;
        // The stack is shared by all open containers. Entries below base belong to the enclosing
        // ones, and those from base up are this array's elements.
        const std::size_t base = m_stack.size();
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return Close(out, base);
        }
        while (true) {
            SkipSpace();
            JsonValue child;
            // After a comma another element is required, so "[1,]" fails here on the ']'.
            if (!ParseValue(child, depth + 1)) {
                return false;
            }
            m_stack.push_back(child);
            SkipSpace();
            if (m_pos >= m_text.size()) {
                // Reported at the opening bracket, which is more useful than the end of the text.
                return Fail(out.offset, "an array is not closed");
            }
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == ']') {
                ++m_pos;
                return Close(out, base);
            }
            return Fail(m_pos, "expected ',' or ']' after an array element");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        if (depth >= JsonDocument::kMaxDepth) {
            return Fail(m_pos, "values are nested too deeply");
        }
        out.type = JsonValue::Type::Object;
        ++m_pos;
        const std::size_t base = m_stack.size();
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return Close(out, base);
        }
        while (true) {
            SkipSpace();
            if (m_pos >= m_text.size()) {
                return Fail(out.offset, "an object is not closed");
            }
            // Also catches a trailing comma: in {"a":1,} the '}' stands where a name is expected.
            if (m_text[m_pos] != '"') {
                return Fail(m_pos, "expected a member name in double quotes");
            }
            std::string_view key;
            if (!ParseString(key)) {
                return false;
            }
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') {
                return Fail(m_pos, "expected ':' after a member name");
            }
            ++m_pos;
            SkipSpace();
            JsonValue child;
            if (!ParseValue(child, depth + 1)) {
                return false;
            }
            // The key views either the text or m_strings, as any string does. Repeated names are
            // all kept as children; Member decides which one counts.
            child.key = key.data();
            child.keyLength = static_cast<std::uint32_t>(key.size());
            m_stack.push_back(child);
            SkipSpace();
            if (m_pos >= m_text.size()) {
                return Fail(out.offset, "an object is not closed");
            }
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == '}') {
                ++m_pos;
                return Close(out, base);
            }
            return Fail(m_pos, "expected ',' or '}' after an object member");
        }
    }

    // Moves the entries from base up into the node list and records where they went. For [1,[2,3]]
    // the inner array closes first with nodes 2, 3 at index 0; the outer one then gets first = 2
    // and count = 2, and the list reads 2, 3, 1, [2,3]. An empty container gets count 0.
    bool Close(JsonValue& out, std::size_t base) {
        // An index is stored rather than a pointer because the node list may reallocate while
        // parsing goes on.
        out.first = static_cast<std::uint32_t>(m_doc.m_nodes.size());
        out.count = static_cast<std::uint32_t>(m_stack.size() - base);
        m_doc.m_nodes.insert(m_doc.m_nodes.end(), m_stack.begin() + static_cast<std::ptrdiff_t>(base),
                             m_stack.end());
        m_stack.resize(base);
        return true;
    }

    JsonDocument& m_doc;
    const std::string& m_text;
    std::size_t m_pos = 0;
    std::vector<JsonValue> m_stack;
};

// Resets everything from an earlier parse, so values and views taken from this document before the
// call must no longer be used.
bool JsonDocument::Parse(std::string text) {
    m_text = std::move(text);
    m_root = JsonValue{};
    m_nodes.clear();
    m_strings.clear();
    m_error.clear();
    m_errorOffset = 0;
    m_lineStarts.clear();
    // About one value per 12 bytes of a typical indented game file.
    m_nodes.reserve(m_text.size() / 12);
    JsonParser parser(*this);
    if (!parser.Run()) {
        // Partial results are dropped, but the text and the error stay, so Position can still
        // locate ErrorOffset.
        m_root = JsonValue{};
        m_nodes.clear();
        return false;
    }
    return true;
}

// Scans all children and keeps the last match, so for {"a":1,"a":2} the 2 is returned. The cost
// grows with the number of members. The pointer leads into the node list and lasts until the next
// Parse.
const JsonValue* JsonDocument::Member(const JsonValue& object, std::string_view key) const {
    if (!object.IsObject()) {
        return nullptr;
    }
    const JsonValue* found = nullptr;
    for (const JsonValue& child : Children(object)) {
        if (child.Key() == key) {
            found = &child;
        }
    }
    return found;
}

TextPosition JsonDocument::Position(std::uint32_t offset) const {
    if (m_lineStarts.empty()) {
        m_lineStarts.push_back(0);
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                m_lineStarts.push_back(static_cast<std::uint32_t>(i + 1));
            }
        }
    }
    // Offsets past the end are treated as the end of the text.
    const std::uint32_t end = std::min<std::uint32_t>(offset, static_cast<std::uint32_t>(m_text.size()));
    // The first start is 0, so the search lands at least one past the beginning and line - 1 is a
    // valid index.
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), end);
    const auto line = static_cast<std::size_t>(it - m_lineStarts.begin());  // 1-based
    TextPosition position;
    position.line = static_cast<int>(line);
    position.column = static_cast<int>(end - m_lineStarts[line - 1]) + 1;
    return position;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Callers test for a negative result, as ReadHex4 does, before using the digit.
    return -1;
}

std::string_view JsonTypeName(const JsonValue& value) {
    switch (value.type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return "a boolean";
        case JsonValue::Type::Number:
            return "a number";
        case JsonValue::Type::String:
            return "a string";
        case JsonValue::Type::Array:
            return "an array";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "?";
}

}  // namespace ck
