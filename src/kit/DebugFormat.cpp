#include "kit/DebugFormat.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeName.h"

namespace brindlemoor::kit {

std::string DebugFormat::ContextName(const engine::Object* context) {
    if (context == nullptr || context->IsDestroyed()) {
        return {};
    }
    if (const auto* object = dynamic_cast<const engine::GameObject*>(context)) {
        return object->Name();
    }
    if (const auto* component = dynamic_cast<const engine::Component*>(context)) {
        return component->GameObject().Name() + " (" + DisplayTypeName(engine::TypeName(typeid(*component))) +
               ")";
    }
    return {};
}

}  // namespace brindlemoor::kit
