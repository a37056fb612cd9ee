#pragma once

#include "platform/engine/Component.h"

namespace brindlemoor::render {
class TextCache;
}

namespace brindlemoor::screens {

// Lives in the launch scene: at the end of each of its frames, every label of the loaded scenes,
// shown or not, whose text is neither kept nor under way has it drawn on the font thread, so that
// the frames that first show the screens only upload their texts. Labels get their texts as their
// scenes wake (localised terms, titles), hence once a frame rather than once a load.
class LaunchTextPreparer : public engine::Component {
public:
    explicit LaunchTextPreparer(render::TextCache& cache) : texts(cache) {}

    void LateUpdate() override;

private:
    render::TextCache& texts;
};

}  // namespace brindlemoor::screens
