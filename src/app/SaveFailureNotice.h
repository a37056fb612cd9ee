#pragma once

#include <string>

#include "data/saver/SaveResult.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::ui {
class Text;
}

namespace brindlemoor::app {

// Tells the player once that progress cannot be saved, and why: the text appears at the first save
// that does not reach the disk (or at once when the data folder is read-only), stays while saves
// keep failing, goes when one reaches the disk again, and does not come back in this run.
class SaveFailureNotice : public kit::BaseScenelet, public di::Injectable {
public:
    // The text it shows; its object is hidden until then.
    void SetText(ui::Text& text) { label = engine::HandleOf(text); }
    // The data folder could not be opened for writing: say so from the start.
    void SetReadOnlyFolder(std::string folder) { readOnlyFolder = std::move(folder); }

    void Inject(di::Resolver& resolver) override;
    void Start() override;

    // The notice's words for a save that did not reach the disk.
    static std::string Message(const data::SaveResult& result);

private:
    void Show(const std::string& message);
    void Hide();

    data::UserData* userData = nullptr;
    engine::Handle<ui::Text> label;
    std::string readOnlyFolder;
    bool shown = false;  // once shown, it is never shown again
};

}  // namespace brindlemoor::app
