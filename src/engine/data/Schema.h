#pragma once

#include <string>
#include <string_view>

namespace ck {

class TypeRegistry;

/// Which game files a schema describes.
enum class SchemaKind : unsigned char {
    All,       ///< any game file (the root accepts each of the kinds below)
    Scene,     ///< scenes/NAME.scene.json
    Template,  ///< templates/NAME.json
    Data,      ///< data/NAME.json
    Settings,  ///< settings.json
};

/// JSON Schema (draft 2020-12) of the game files, built from the registry's descriptions: every
/// component type with its fields, every data asset and record type, enumerations by name, action
/// lists with the operation names they may call. Code editors use it to check and complete game
/// files (docs/file-formats.md says how). Defaults come from default-made values of each type.
/// The file formats that a registry declares (TypeRegistry::FileFormat: animation descriptions,
/// mixers, input scripts ...) have schemas of their own.
class Schema {
public:
    /// The schema as indented JSON text.
    static std::string Build(const TypeRegistry& registry, SchemaKind kind = SchemaKind::All);
    /// The schema of the declared file format `format` ("animation"); empty when there is none.
    static std::string BuildFormat(const TypeRegistry& registry, std::string_view format);
};

}  // namespace ck
