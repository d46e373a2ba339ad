#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// How bad a problem in a game file is. Warnings (an unknown field, say) still load the file.
enum class Severity : unsigned char { Warning, Error };

/// One problem in a game file: the file, the line and column, the place (an object path with a
/// component and field, or a field path in a data file) and what was expected.
struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;
    int line = 0;  ///< 0 when the problem is not at one place of the text
    int column = 0;
    std::string place;
    std::string message;

    /// "scenes/Level1.scene.json:12:9: error: Player/Model:MeshRenderer.mesh: cannot find ..."
    std::string ToString() const;
};

/// The problems found while loading files. Loading goes on after a problem, so that one pass
/// reports everything wrong with a file.
class Diagnostics {
public:
    void Add(Diagnostic diagnostic);
    void Error(std::string file, int line, int column, std::string place, std::string message);
    void Warning(std::string file, int line, int column, std::string place, std::string message);

    const std::vector<Diagnostic>& Entries() const { return m_entries; }
    std::size_t ErrorCount() const { return m_errors; }
    std::size_t WarningCount() const { return m_entries.size() - m_errors; }
    bool HasErrors() const { return m_errors > 0; }
    /// True when some entry's text contains `text` (tests).
    bool Contains(std::string_view text) const;
    /// Every entry through the game's logger (errors as errors, warnings as warnings).
    void LogAll() const;
    void Clear();

private:
    std::vector<Diagnostic> m_entries;
    std::size_t m_errors = 0;
};

}  // namespace ck
