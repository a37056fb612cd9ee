/*
 * Moves the player's record out to a file and back in. Export is one step; import is two, joined
 * by `offered`: AskToImport() reads the newest file into it and opens the question, and Import()
 * puts that held record in place. All three do nothing until the user data is loaded, and report
 * their outcome on the status line.
 */
#include "screens/ProgressTransfer.h"

#include <string>

#include "data/ProgressFile.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/services/Platform.h"
#include "platform/tasks/Forget.h"

namespace brindlemoor::screens {

void ProgressTransfer::SetButtons(ui::Button& exporting, ui::Button& importing) {
    exportButton = engine::HandleOf(exporting);
    importButton = engine::HandleOf(importing);
}

void ProgressTransfer::SetConfirmation(views::View& view, kit::LocalizedText& text, ui::Button& replace) {
    confirmation = engine::HandleOf(view);
    question = engine::HandleOf(text);
    replaceButton = engine::HandleOf(replace);
}

std::filesystem::path ProgressTransfer::ExportsFolder() {
    return services::Platform::Device().PersistentDataPath() / data::ProgressFile::ExportsFolder;
}

void ProgressTransfer::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

// The Replace button leads to Import() and the import button just to the question, so a press
// there replaces nothing yet.
void ProgressTransfer::Awake() {
    if (const ui::Button* button = exportButton.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Export(); });
    }
    if (const ui::Button* button = importButton.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { AskToImport(); });
    }
    if (const ui::Button* button = replaceButton.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Import(); });
    }
}

void ProgressTransfer::ShowStatus(const std::string& term, std::vector<std::string> arguments) {
    // The status text is optional; without it the outcome goes unshown.
    if (kit::LocalizedText* text = status.Get()) {
        text->SetTerm(term, std::move(arguments));
    }
}

void ProgressTransfer::Export() {
    if (!userData->Loaded()) {
        return;
    }
    const std::filesystem::path file = ExportsFolder() / data::ProgressFile::NewFileName();
    try {
        // Any standard exception from the writing ends here as a logged error and a status, so a
        // full disk, say, does not leave the click handler as an exception.
        data::ProgressFile::Export(*userData->Data(), file);
    } catch (const std::exception& error) {
        kit::DebugFormat::LogError<ProgressTransfer>(this,
                                                     "Export failed: " + file.string() + ": " + error.what());
        ShowStatus("Progress/exportFailed", {});
        return;
    }
    kit::DebugFormat::Log<ProgressTransfer>(this, "Exported progress to " + file.string());
    ShowStatus("Progress/exported", {file.filename().string()});
}

void ProgressTransfer::AskToImport() {
    if (!userData->Loaded()) {
        return;
    }
    const std::optional<std::filesystem::path> file = data::ProgressFile::Newest(ExportsFolder());
    // No file is an ordinary case, not an error: the status names the folder, so that the player
    // knows where to put one.
    if (!file) {
        ShowStatus("Progress/noFile", {ExportsFolder().string()});
        return;
    }
    try {
        // The file is read and checked now, before the question. Import() later uses this held
        // copy and does not read the file again, so what the player confirms is what was shown,
        // even if a newer file arrives meanwhile.
        offered = data::ProgressFile::Import(*file);
    } catch (const data::ProgressFileError& error) {
        log::Warn(kit::DebugFormat::Format<ProgressTransfer>("Import refused: " + file->string() + ": " +
                                                             error.what()));
        ShowStatus("Progress/refused", {file->filename().string()});
        return;
    }
    kit::DebugFormat::Log<ProgressTransfer>(this, "Import offered from " + file->string());
    if (kit::LocalizedText* text = question.Get()) {
        text->SetArguments({std::to_string(offered->gameplay->levelIndex), std::to_string(offered->coins)});
    }
    if (views::View* view = confirmation.Get()) {
        view->Show();
    }
}

void ProgressTransfer::Import() {
    // The offer is cleared once used, so a second press of Replace finds none and does nothing.
    if (!offered || !userData->Loaded()) {
        return;
    }
    // Copied out first, because the offer is already cleared when the status line needs the
    // number.
    const int level = offered->gameplay->levelIndex;
    tasks::ForgetUnowned(userData->ReplaceRecord(*offered), "ProgressTransfer");
    offered.reset();
    ShowStatus("Progress/imported", {std::to_string(level)});
    if (views::View* view = confirmation.Get()) {
        view->Hide();
    }
}

}  // namespace brindlemoor::screens
