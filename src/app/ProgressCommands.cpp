#include "app/ProgressCommands.h"

#include <string>
#include <system_error>

#include "data/ProgressFile.h"
#include "data/UserData.h"
#include "data/saver/Saver.h"

namespace brindlemoor::app {
namespace {

using data::UserData;
using SaveSaver = data::Saver<UserData::SaveData>;

std::string Summary(const UserData::SaveData& record) {
    const int level = record.gameplay ? record.gameplay->levelIndex : 0;
    return "level " + std::to_string(level) + ", " + std::to_string(record.coins) + " coins";
}

bool HasSave(const std::string& saveFile) {
    std::error_code error;
    return std::filesystem::exists(saveFile, error) ||
           std::filesystem::exists(data::SaveFile::PreviousGeneration(saveFile), error);
}

}  // namespace

int ExportProgress(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::string saveFile = SaveSaver::FullPath(UserData::Folder, UserData::FileName);
    if (!HasSave(saveFile)) {
        err << "brindlemoor: there is no saved progress to export in " << saveFile << "\n";
        return 1;
    }
    const std::shared_ptr<UserData::SaveData> record = SaveSaver::Load(saveFile);
    if (record == nullptr || record->gameplay == nullptr) {
        err << "brindlemoor: the saved progress in " << saveFile << " cannot be read; nothing exported\n";
        return 1;
    }
    try {
        data::ProgressFile::Export(*record, file);
    } catch (const std::exception& error) {
        err << "brindlemoor: cannot write " << file.string() << ": " << error.what() << "\n";
        return 1;
    }
    out << "export-progress: wrote " << Summary(*record) << " to " << file.string() << std::endl;
    return 0;
}

int ImportProgress(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    UserData::SaveData imported;
    try {
        imported = data::ProgressFile::Import(file);
    } catch (const data::ProgressFileError& error) {
        err << "brindlemoor: " << file.string() << " was not imported, nothing changed: " << error.what()
            << "\n";
        return 1;
    }
    const std::string saveFile = SaveSaver::FullPath(UserData::Folder, UserData::FileName);
    const std::string backup = SaveSaver::FullPath(UserData::Folder, UserData::BeforeImportFileName);
    std::string kept = "there was no saved progress to keep";
    if (HasSave(saveFile)) {
        const std::shared_ptr<UserData::SaveData> current = SaveSaver::Load(saveFile);
        if (current == nullptr) {
            err << "brindlemoor: the saved progress in " << saveFile
                << " cannot be read, so it cannot be kept; nothing imported\n";
            return 1;
        }
        if (const data::SaveResult result = SaveSaver::Save(current, backup); !result.ReachedDisk()) {
            err << "brindlemoor: cannot keep the saved progress in " << backup << ": " << result.error
                << "; nothing imported\n";
            return 1;
        }
        kept = "the progress it replaced (" + Summary(*current) + ") is kept in " + backup;
    }
    const std::string summary = Summary(imported);
    const data::SaveResult result =
        SaveSaver::Save(std::make_shared<UserData::SaveData>(std::move(imported)), saveFile);
    if (!result.ReachedDisk()) {
        err << "brindlemoor: the imported progress could not be saved: " << result.error << "\n";
        return 1;
    }
    out << "import-progress: " << summary << " from " << file.string() << "; " << kept << std::endl;
    return 0;
}

}  // namespace brindlemoor::app
