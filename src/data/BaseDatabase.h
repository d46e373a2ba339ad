#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/platform/Log.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace ck {

/// A designer's table: an ordered list of records of type T (derived from BaseData), found by exact
/// id. Order matters: look-ups walk it front to back, so on duplicate ids the first one wins.
/// Records are kept by value; pointers to them stay valid while the list is not edited (the game
/// never edits it; authoring tools do).
template <class T>
class BaseDatabase : public DataAsset {
public:
    // Designer fields: documented in DescribeData below.
    std::vector<T> data;

    /// Number of records.
    int ListCount() const { return static_cast<int>(data.size()); }
    /// True when `valToGet` is past the last index (`valToGet >= ListCount`).
    bool LimitReached(int valToGet) const { return valToGet >= ListCount(); }

    /// The first record with that id; otherwise null and the error "Cannot find {0}".
    T* GetFile(std::string_view id) {
        for (T& record : data) {
            if (record.id == id) {
                return &record;
            }
        }
        Log::Error("Cannot find {0}", id);
        return nullptr;
    }
    const T* GetFile(std::string_view id) const { return const_cast<BaseDatabase*>(this)->GetFile(id); }

    /// Whether any record has that id. Logs nothing.
    bool HasMatch(std::string_view id) const {
        for (const T& record : data) {
            if (record.id == id) {
                return true;
            }
        }
        return false;
    }

    /// Removes the first record with that id and asks for the asset to be saved; otherwise only the
    /// error of GetFile.
    void RemoveFile(std::string_view id) {
        if (T* found = GetFile(id)) {
            data.erase(data.begin() + (found - data.data()));
            SaveDatabase();
        }
    }

    /// Authoring: removes a record of the same id as `record` (the error "<id> existed, replacing
    /// data"), appends `record` and asks for a save.
    void ReplaceRecord(T record) {
        if (HasMatch(record.id)) {
            Log::Error("{0} existed, replacing data", record.id);
            RemoveFile(record.id);
        }
        data.push_back(std::move(record));
        SaveDatabase();
    }

    /// Asks the authoring tool to persist an edited asset; nothing in the game.
    virtual void SaveDatabase() {}

    /// Describes the `data` field for a database class D (called from D's Describe).
    template <class D>
    static void DescribeData(TypeBuilder<D>& type) {
        type.Field("data", &BaseDatabase::data)
            .Doc("The records in designer order; look-ups take the first of an id.");
    }
};

}  // namespace ck
