#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/Diagnostics.h"

#include <functional>
#include <memory>
#include <string>

namespace ck {

class AssetResolver;
class TypeRegistry;

/// Reads data asset files: `{ "type": "LevelDatabase", "data": [ ... ], ... }`, the asset's type
/// and then its fields by name, as a component's (a database's records are its `data` field).
class DataAssetFile {
public:
    /// Makes the asset named by the file's "type" and reads its fields. `made`, when given, is told
    /// of the new asset before its fields are read (a game folder caches it then, so that assets
    /// that refer to each other resolve). Null when the text holds no asset at all.
    static std::shared_ptr<DataAsset> Load(
        const TypeRegistry& registry, std::string text, const std::string& file, AssetResolver* assets,
        Diagnostics& diagnostics, const std::function<void(const std::shared_ptr<DataAsset>&)>& made = {});
};

}  // namespace ck
