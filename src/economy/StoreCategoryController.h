#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Text;

/// A category button of the store: shows only the priced items of its category.
class StoreCategoryController : public Component {
public:
    // Designer fields: documented in Describe (StoreCategoryController.cpp).
    Ref<Text> categoryName;
    Ref<StoreController> storeController;
    std::string targetCategory;

    /// Sets the store and the category, and shows the category's name when `newCategory` is set.
    void Initialize(const std::string& newCategory, StoreController& newStore);
    /// The button: refills the store's priced tiles with the category.
    void ShowCategory();

    static void Describe(TypeBuilder<StoreCategoryController>& type);
};

}  // namespace ck
