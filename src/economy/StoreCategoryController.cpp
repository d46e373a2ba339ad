/*
 * Links a category button to a store. Initialize stores the store and the category name, and
 * ShowCategory later passes that name to SpawnStoreItems, which does the filtering; without a
 * store the button does nothing.
 */
#include "casualkit/economy/StoreCategoryController.h"

#include "casualkit/economy/StoreController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

void StoreCategoryController::Initialize(const std::string& newCategory, StoreController& newStore) {
    storeController = &newStore;
    targetCategory = newCategory;
    // An empty category leaves the label as it was, although targetCategory has already become
    // empty. ShowCategory passes the stored name, not the label's text.
    if (Text* text = categoryName.Get(); text != nullptr && !newCategory.empty()) {
        text->SetText(newCategory);
    }
}

void StoreCategoryController::ShowCategory() {
    if (StoreController* store = storeController.Get()) {
        store->SpawnStoreItems(targetCategory);
    }
}

void StoreCategoryController::Describe(TypeBuilder<StoreCategoryController>& type) {
    type.Doc("A store category button: shows only the priced items of its category.");
    type.Field("categoryName", &StoreCategoryController::categoryName).Doc("Shows the category. Optional.");
    type.Field("storeController", &StoreCategoryController::storeController).Doc("The store to refill.");
    type.Field("targetCategory", &StoreCategoryController::targetCategory)
        .Doc("The category shown; \"All\" shows every priced item.");
    type.Operation("ShowCategory", &StoreCategoryController::ShowCategory);
}

}  // namespace ck
