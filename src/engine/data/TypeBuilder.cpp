#include "casualkit/engine/data/TypeBuilder.h"

#include "casualkit/engine/core/Assert.h"

#include <algorithm>
#include <iterator>

namespace ck {

FieldBuilder& FieldBuilder::Doc(std::string_view doc) {
    Info().doc = doc;
    return *this;
}

FieldBuilder& FieldBuilder::Unit(std::string_view unit) {
    Info().unit = unit;
    return *this;
}

void TypeBuilderBase::SetName(std::string_view name) {
    m_info.m_name = name;
}

void TypeBuilderBase::SetDoc(std::string_view doc) {
    m_info.m_doc = doc;
}

void TypeBuilderBase::Inherit(TypeInfo& base, void* (*toBase)(void*)) {
    CK_ASSERT(m_info.m_base == nullptr, "a type names its base once");
    // A base still being described (a record that holds a list of a type derived from it) has only
    // part of its fields yet, and entries that point into its list would not see the rest.
    CK_ASSERT(!base.m_describing, "a base is described before the types derived from it");
    m_info.m_base = &base;
    std::vector<FieldInfo> inherited;
    inherited.reserve(base.m_fields.size() + m_info.m_fields.size());
    for (std::size_t index = 0; index < base.m_fields.size(); ++index) {
        // The entry keeps the base's texts and hints; access goes through the base's own entry.
        FieldInfo field = base.m_fields[index];
        field.offset = 0;
        field.base = &base;
        field.baseIndex = index;
        field.toBase = toBase;
        inherited.push_back(std::move(field));
    }
    inherited.insert(inherited.end(), std::make_move_iterator(m_info.m_fields.begin()),
                     std::make_move_iterator(m_info.m_fields.end()));
    m_info.m_fields = std::move(inherited);
    m_info.m_hasRefs = m_info.m_hasRefs || base.m_hasRefs;
}

FieldBuilder TypeBuilderBase::AddField(std::string_view name, const ValueType& type, std::ptrdiff_t offset) {
    CK_ASSERT(m_info.FindField(name) == nullptr, "two fields of a type share a name");
    FieldInfo& field = m_info.m_fields.emplace_back();
    field.name = std::string(name);
    field.type = &type;
    field.offset = offset;
    m_info.m_hasRefs = m_info.m_hasRefs || type.HasRefs();
    return FieldBuilder(m_info, m_info.m_fields.size() - 1, m_info.m_fields);
}

void TypeBuilderBase::AddOperation(OperationInfo op) {
    // A base's operation of the same name is overridden (FindOperation looks at the type first).
    CK_ASSERT(std::none_of(m_info.m_operations.begin(), m_info.m_operations.end(),
                           [&op](const OperationInfo& other) { return other.name == op.name; }),
              "two operations of a type share a name");
    m_info.m_operations.push_back(std::move(op));
}

}  // namespace ck
