#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <utility>

namespace ck {

/// Base of every database record: a string id, the record's key within its database. Ids compare
/// exactly (case-sensitive, ordinal).
class BaseData {
public:
    BaseData() = default;
    explicit BaseData(std::string newId) : id(std::move(newId)) {}
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;
    BaseData(BaseData&&) = default;
    BaseData& operator=(BaseData&&) = default;

    // Designer fields: documented in Describe (BaseData.cpp).
    std::string id;

    const std::string& ID() const { return id; }
    void SetID(std::string newId) { id = std::move(newId); }
    void ChangeId(std::string newId) { id = std::move(newId); }
    /// The id read as a decimal 32-bit integer; 0 with the warning "Cannot parse {0} to int!
    /// Returning 0" when it is not one.
    int IdAsInt() const;

    static void Describe(TypeBuilder<BaseData>& type);
};

}  // namespace ck
