#include "data/IconData.h"

#include "platform/Log.h"

namespace ck {

void IconDatabase::AddItemToDB(const IconData& dataToAdd) {
    IconData copy(dataToAdd);
    if (HasMatch(copy.id)) {
        Log::Error("{0} existed, replacing data", copy.id);
        RemoveFile(copy.id);
    }
    data.push_back(std::move(copy));
    SaveDatabase();
}

}  // namespace ck
