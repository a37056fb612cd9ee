#include "app/SaveFailureNotice.h"

#include <system_error>

#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace brindlemoor::app {

void SaveFailureNotice::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void SaveFailureNotice::Start() {
    Hide();
    if (!readOnlyFolder.empty()) {
        Show("Progress will not be saved: the data folder " + readOnlyFolder + " is read-only");
    }
    Subscribe(userData->OnSaveEnded(), [this](const data::SaveResult& result) {
        if (!result.ReachedDisk()) {
            Show(Message(result));
        } else if (readOnlyFolder.empty()) {
            Hide();
        }
    });
}

std::string SaveFailureNotice::Message(const data::SaveResult& result) {
    std::string why = "the disk reported an error";
    if (result.status == data::SaveResult::Status::Refused) {
        why = "a damaged save file is kept untouched";
    } else if (result.status == data::SaveResult::Status::NotFlushed) {
        why = "the disk could not confirm the save";
    } else if (result.code == std::errc::no_space_on_device || result.code.value() == EDQUOT) {
        why = "the disk is full";
    } else if (result.code == std::errc::read_only_file_system) {
        why = "the data folder is read-only";
    } else if (result.code == std::errc::permission_denied ||
               result.code == std::errc::operation_not_permitted) {
        why = "the data folder may not be written";
    }
    return "Progress cannot be saved: " + why;
}

void SaveFailureNotice::Show(const std::string& message) {
    ui::Text* text = label.Get();
    if (shown || text == nullptr) {
        return;
    }
    shown = true;
    text->SetValue(message);
    text->GameObject().SetActive(true);
}

void SaveFailureNotice::Hide() {
    if (ui::Text* text = label.Get()) {
        text->GameObject().SetActive(false);
    }
}

}  // namespace brindlemoor::app
