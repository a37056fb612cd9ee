#pragma once

#include <filesystem>
#include <optional>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/views/View.h"

namespace brindlemoor::screens {

// The settings' "Export progress" and "Import progress". Export writes the record to a new progress
// file (data::ProgressFile) in the data folder's "exports" folder and shows its name. Import reads
// the newest progress file there (the one copied from the other device) and, when it is sound,
// asks "Replace your progress with level N, C coins?"; Replace puts it in place of the record, which
// keeps the replaced one aside (data::UserData::ReplaceRecord). A damaged or foreign file is
// refused on the status line, naming it, and changes nothing.
class ProgressTransfer : public kit::BaseScenelet, public di::Injectable {
public:
    // Scene settings.
    void SetButtons(ui::Button& exportButton, ui::Button& importButton);
    void SetStatus(kit::LocalizedText& text) { status = engine::HandleOf(text); }
    void SetConfirmation(views::View& view, kit::LocalizedText& question, ui::Button& replace);

    // The folder of progress files, below the data folder.
    static std::filesystem::path ExportsFolder();

    void Export();
    void AskToImport();
    void Import();

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    void ShowStatus(const std::string& term, std::vector<std::string> arguments);

    engine::Handle<ui::Button> exportButton;
    engine::Handle<ui::Button> importButton;
    engine::Handle<kit::LocalizedText> status;
    engine::Handle<views::View> confirmation;
    engine::Handle<kit::LocalizedText> question;
    engine::Handle<ui::Button> replaceButton;
    data::UserData* userData = nullptr;
    std::optional<data::UserData::SaveData> offered;  // the record the question is about
};

}  // namespace brindlemoor::screens
