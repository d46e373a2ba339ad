#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <functional>
#include <optional>
#include <string>

namespace ck {

/// The cloud-data manager, as far as the boot's version check needs it: at start it fetches the
/// published version record from the "services" section's versionServer (docs/services.md), and it
/// reports ready once that fetch is over, whether the record came, the request failed or it timed
/// out, so a version check waiting for it always goes on. Cloud saves and the event log come later.
class FirebaseManager : public BaseManager<FirebaseManager> {
public:
    /// The answer of a data request: the data, and whether there was any.
    using DataCallback = std::function<void(const std::string& data, bool success)>;

    /// The version fetch is over (also at once without a version server or server contact).
    bool isFirebaseReady = false;

    bool IsFirebaseReady() const { return isFirebaseReady; }
    /// Answers at once: for the table "version", the published version ("1.3", true) once it was
    /// read, otherwise ("", false); any other table ("", false). A missing callback is skipped.
    void GetData(const std::string& tableName, const DataCallback& dataVal) const;

    static void Describe(TypeBuilder<FirebaseManager>& type);

protected:
    void OnStart() override;

private:
    Routine FetchVersionCR(std::string url);

    std::optional<std::string> m_version;
};

}  // namespace ck
