/*
 * Collects the problems of loaded files and formats them as text. Entries all enter through Add,
 * which keeps the error count in step with the list; searching and logging both use the text made
 * by ToString.
 */
#include "casualkit/engine/data/Diagnostics.h"

#include "casualkit/platform/Log.h"

namespace ck {

std::string Diagnostic::ToString() const {
    // Appended piece by piece: GCC 12 at -O3 warns (wrongly) about a chain of operator+ here.
    std::string out = file;
    // A line of 0 leaves out both numbers, giving "FILE: warning: PLACE: MESSAGE".
    if (line > 0) {
        out.append(":").append(std::to_string(line)).append(":").append(std::to_string(column));
    }
    out.append(severity == Severity::Error ? ": error: " : ": warning: ");
    if (!place.empty()) {
        out.append(place).append(": ");
    }
    out.append(message);
    return out;
}

void Diagnostics::Add(Diagnostic diagnostic) {
    if (diagnostic.severity == Severity::Error) {
        ++m_errors;
    }
    m_entries.push_back(std::move(diagnostic));
}

void Diagnostics::Error(std::string file, int line, int column, std::string place, std::string message) {
    Add({Severity::Error, std::move(file), line, column, std::move(place), std::move(message)});
}

void Diagnostics::Warning(std::string file, int line, int column, std::string place, std::string message) {
    Add({Severity::Warning, std::move(file), line, column, std::move(place), std::move(message)});
}

bool Diagnostics::Contains(std::string_view text) const {
    for (const Diagnostic& entry : m_entries) {
        // The search covers the formatted text, so file, position and severity can match too.
        if (entry.ToString().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Diagnostics::LogAll() const {
    for (const Diagnostic& entry : m_entries) {
        Log::Write(entry.severity == Severity::Error ? LogLevel::Error : LogLevel::Warning, entry.ToString());
    }
}

void Diagnostics::Clear() {
    m_entries.clear();
    // Both are reset together because WarningCount subtracts the errors from the number of
    // entries, and an unsigned result would wrap round.
    m_errors = 0;
}

}  // namespace ck
