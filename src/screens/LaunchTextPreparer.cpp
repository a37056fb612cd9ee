/*
 * Walks the labels under the root objects of the loaded scenes once a frame and hands each one's
 * style and current text to the shared text cache.
 */
#include "screens/LaunchTextPreparer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {

void LaunchTextPreparer::LateUpdate() {
    for (engine::Scene* scene : GameObject().Engine().Scenes().LoadedScenes()) {
        for (engine::GameObject* root : scene->RootObjects()) {
            for (const ui::Text* label : root->GetComponentsInChildren<ui::Text>(true)) {
                // Reading the value anew each frame catches changed texts without a subscription.
                texts.Prepare(label->Style(), label->Value());
            }
        }
    }
}

}  // namespace brindlemoor::screens
