/*
 * Refits the image on each update, skipping it while the image or its sprite is absent.
 */
#include "screens/ImageFill.h"

#include "kit/ui/ExtensionImage.h"

namespace brindlemoor::screens {

void ImageFill::Update() {
    if (ui::Image* live = image.Get(); live != nullptr && live->Sprite().has_value()) {
        kit::ExtensionImage::FillInto(*live, oversize);
    }
}

}  // namespace brindlemoor::screens
