#include "platform/render/Drawable.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderList.h"

namespace brindlemoor::render {

void Drawable::Join() {
    if (RenderList* list = RenderList::For(DrawingComponent().GameObject().Engine())) {
        list->Add(*this);
    }
}

void Drawable::Leave() {
    if (RenderList* list = RenderList::For(DrawingComponent().GameObject().Engine())) {
        list->Remove(*this);
    }
}

}  // namespace brindlemoor::render
