/*
 * Turns the text of a data file into an asset in stages: parse, check the root, look up the type,
 * make the object, read its fields. A failure before the object exists gives one error and null.
 * After that the asset is returned whatever the field reading reports, so callers learn of bad
 * fields from the diagnostics.
 */
#include "casualkit/engine/data/DataAssetFile.h"

#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueReader.h"

#include <array>
#include <vector>

namespace ck {

std::shared_ptr<DataAsset> DataAssetFile::Load(
    const TypeRegistry& registry, std::string text, const std::string& file, AssetResolver* assets,
    Diagnostics& diagnostics, const std::function<void(const std::shared_ptr<DataAsset>&)>& made) {
    JsonDocument document;
    if (!document.Parse(std::move(text))) {
        const TextPosition at = document.Position(document.ErrorOffset());
        diagnostics.Error(file, at.line, at.column, {}, "not JSON: " + document.Error());
        return nullptr;
    }
    ReadContext context{registry, document, file, diagnostics, nullptr, assets};
    ValueReader reader(context);
    const JsonValue& root = document.Root();
    if (!root.IsObject()) {
        reader.Error(
            root, {},
            "a data file is an object { \"type\": ..., fields }, got " + std::string(JsonTypeName(root)));
        return nullptr;
    }
    const JsonValue* typeName = document.Member(root, "type");
    if (typeName == nullptr || !typeName->IsString()) {
        // The error points at the wrong value if there is one, otherwise at the whole object.
        reader.Error(typeName ? *typeName : root, {},
                     "a data file needs a \"type\": the name of a data asset type");
        return nullptr;
    }
    const TypeInfo* type = registry.Find(typeName->Text());
    // A registered type of another kind is refused just like an unknown name, and only data asset
    // types are offered as suggestions.
    if (type == nullptr || type->Kind() != TypeKind::DataAsset) {
        std::vector<std::string_view> names;
        for (const TypeInfo* t : registry.Types()) {
            if (t->Kind() == TypeKind::DataAsset) {
                names.push_back(t->Name());
            }
        }
        const std::string suggestion = ValueReader::ClosestName(typeName->Text(), names);
        reader.Error(*typeName, {},
                     "unknown data asset type '" + std::string(typeName->Text()) + "'" +
                         (suggestion.empty() ? std::string() : "; did you mean '" + suggestion + "'?"));
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->MakeAsset();
    if (asset == nullptr) {
        reader.Error(*typeName, {}, type->Name() + " cannot be made (it is abstract)");
        return nullptr;
    }
    // The path is set first so that `made` already sees it. If A refers to B and B back to A,
    // reading B's fields can then find A, though A's own fields are still incomplete.
    asset->SetAssetPath(file);
    if (made) {
        made(asset);
    }
    static constexpr std::array<std::string_view, 2> kReserved = {"type", "$schema"};
    std::string place = type->Name();
    reader.ReadFields(root, *type, type->Cast(*asset), place, kReserved);
    return asset;
}

}  // namespace ck
