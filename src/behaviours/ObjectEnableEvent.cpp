/*
 * Registers the component's description and its `onObjEnable` list with the type builder; the
 * raising is done in OnEnable.
 */
#include "casualkit/behaviours/ObjectEnableEvent.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ObjectEnableEvent::Describe(TypeBuilder<ObjectEnableEvent>& type) {
    type.Doc("Raises its actions every time its object is switched on.");
    type.Field("onObjEnable", &ObjectEnableEvent::onObjEnable).Doc("Raised each time the object is enabled.");
}

}  // namespace ck
