/*
 * Fixes what JsonDocument makes of a text: its values, their offsets and, for bad input, the
 * message and its place. Parse comes first; after success the values are walked from Root through
 * Member and Children, and after failure Error and ErrorOffset tell what went wrong. Position
 * turns an offset of either kind into a line and a column that count from 1.
 */
#include "casualkit/engine/data/JsonDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ck {
namespace {

TEST(JsonDocument, ReadsEveryKindOfValueWithItsOffset) {
    JsonDocument doc;
    // The text starts with a UTF-8 byte order mark, which the parser has to skip.
    ASSERT_TRUE(doc.Parse(
        "\xEF\xBB\xBF{ \"a\": [1, -2.5e1, true, null],\n  \"b\": { \"c\": \"x\\u00e9\\ud83d\\ude00\\n\" } }"))
        << doc.Error();
    const JsonValue& root = doc.Root();
    ASSERT_TRUE(root.IsObject());
    ASSERT_EQ(root.count, 2u);
    const JsonValue* a = doc.Member(root, "a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->count, 4u);
    const auto items = doc.Children(*a);
    EXPECT_TRUE(items[0].integral);
    EXPECT_EQ(items[0].Integer(), 1);
    // The value is the whole number -25, but written with a fraction and an exponent it does not
    // count as integral.
    EXPECT_FALSE(items[1].integral);
    EXPECT_DOUBLE_EQ(items[1].Number(), -25);
    EXPECT_TRUE(items[2].boolean);
    EXPECT_TRUE(items[3].IsNull());
    const JsonValue* c = doc.Member(*doc.Member(root, "b"), "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), "x\xC3\xA9\xF0\x9F\x98\x80\n");
    const TextPosition at = doc.Position(c->offset);
    EXPECT_EQ(at.line, 2);
    // The offset of a string is that of its opening quote, the 15th character of the second line.
    EXPECT_EQ(at.column, 15);
}

TEST(JsonDocument, LastOfDuplicateMembersWins) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"k": 1, "k": 2})"));
    EXPECT_EQ(doc.Member(doc.Root(), "k")->Integer(), 2);
}

TEST(JsonDocument, HugeIntegersStayNumbersButAreNotIntegral) {
    JsonDocument doc;
    // The first number is too large for 64 bits and falls back to a double; the second is too
    // large for a double and becomes infinity. Parsing succeeds for both, so range checks are left
    // to whoever reads the value.
    ASSERT_TRUE(doc.Parse("[99999999999999999999, 1e400]"));
    const auto items = doc.Children(doc.Root());
    EXPECT_FALSE(items[0].integral);
    EXPECT_DOUBLE_EQ(items[0].Number(), 1e20);
    EXPECT_TRUE(std::isinf(items[1].Number()));
}

struct BadJson {
    const char* text;
    // A part of the message is enough.
    const char* error;
    int line;
    int column;
};

class JsonDocumentErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(JsonDocumentErrors, NameWhatAndWhere) {
    const BadJson& c = GetParam();
    JsonDocument doc;
    ASSERT_FALSE(doc.Parse(c.text));
    EXPECT_NE(doc.Error().find(c.error), std::string::npos) << doc.Error();
    const TextPosition at = doc.Position(doc.ErrorOffset());
    EXPECT_EQ(at.line, c.line) << doc.Error();
    EXPECT_EQ(at.column, c.column) << doc.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonDocumentErrors,
    ::testing::Values(BadJson{"", "ends where a value", 1, 1}, BadJson{"{\"a\": 1,}", "member name", 1, 9},
                      BadJson{"{\"a\" 1}", "':'", 1, 6}, BadJson{"[1 2]", "',' or ']'", 1, 4},
                      BadJson{"{\n  \"a\": tru }", "unexpected word", 2, 8},
                      BadJson{"\"abc", "not closed", 1, 1}, BadJson{"\"a\tb\"", "control characters", 1, 3},
                      BadJson{"\"\\q\"", "unknown escape", 1, 2}, BadJson{"\"\\ud800x\"", "low one", 1, 8},
                      BadJson{"01", "after the end", 1, 2}, BadJson{"-", "needs digits", 1, 2},
                      BadJson{"1.", "decimal point", 1, 3}, BadJson{"{} {}", "after the end", 1, 4},
                      BadJson{"[1,\n2,\n", "ends where a value", 3, 1},
                      BadJson{"{\"a\": 1", "not closed", 1, 1}));

TEST(JsonDocument, RefusesNestingDeeperThanTheLimit) {
    JsonDocument doc;
    const std::string fine(JsonDocument::kMaxDepth - 1, '[');
    EXPECT_TRUE(doc.Parse(fine + std::string(JsonDocument::kMaxDepth - 1, ']'))) << doc.Error();
    // None of these brackets is closed, yet the complaint is about depth: the limit stops the
    // parser before it reaches the end of the text.
    EXPECT_FALSE(doc.Parse(std::string(100000, '[')));
    EXPECT_NE(doc.Error().find("nested too deeply"), std::string::npos);
}

}  // namespace
}  // namespace ck
