#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ck::test {

/// A small JSON Schema (draft 2020-12) checker for the keywords the game-file schema uses: $ref into
/// $defs, type, enum, const, properties, required, additionalProperties, propertyNames, items,
/// minItems, maxItems, minimum, maximum, pattern, anyOf, allOf, if / then / else.
class SchemaChecker {
public:
    explicit SchemaChecker(const std::string& schemaText);
    ~SchemaChecker();
    SchemaChecker(const SchemaChecker&) = delete;
    SchemaChecker& operator=(const SchemaChecker&) = delete;

    /// True when `jsonText` matches the schema; otherwise `Errors` says where and why.
    bool Check(const std::string& jsonText);
    const std::vector<std::string>& Errors() const { return m_errors; }
    /// The errors, one per line, for failure messages.
    std::string Report() const;

private:
    struct Schema;
    std::unique_ptr<Schema> m_schema;
    std::vector<std::string> m_errors;
};

}  // namespace ck::test
