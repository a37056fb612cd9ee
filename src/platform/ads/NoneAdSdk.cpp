/*
 * Supplies a consent form whose calls do nothing, so callers get an object instead of null.
 */
#include "platform/ads/NoneAdSdk.h"

namespace brindlemoor::ads {
namespace {

class NoneConsentForm final : public ConsentForm {
public:
    void Load() override {}
    void ShowAsDialog() override {}
};

}  // namespace

std::unique_ptr<ConsentForm> NoneAdSdk::CreateForm(std::shared_ptr<ConsentFormListener>) {
    return std::make_unique<NoneConsentForm>();
}

}  // namespace brindlemoor::ads
