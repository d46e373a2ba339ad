#pragma once

#include <memory>
#include <string>

namespace ck {

class ObjectTemplate;

/// A loaded object template (`templates/Coin.json`), as component and record fields hold it; null
/// when unset. Instantiate makes objects from it (engine/TemplateInstance.h).
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

/// Base of every data asset: a designer-authored table or settings object kept in a file
/// `data/NAME.json` of the game folder and shared by every field that refers to it. Data assets are
/// read-only at run time unless their owner says otherwise. Fields refer to one as
/// `std::shared_ptr<T>`.
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;

    /// Path of its file under the game folder ("data/Levels.json"); empty for one made in code.
    const std::string& AssetPath() const { return m_assetPath; }
    void SetAssetPath(std::string path) { m_assetPath = std::move(path); }

private:
    std::string m_assetPath;
};

}  // namespace ck
