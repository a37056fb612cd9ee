#pragma once

#include <memory>
#include <string>

#include "data/saver/Saver.h"

namespace brindlemoor::data {

// A data asset that keeps its record with a Saver: it loads when the asset is enabled (loaded).
// A derived class names the folder and the file and hears of every load.
template <serial::Record T>
class SaverAssetlet : public ISavable, public ILoadable<T> {
public:
    using OnSaved = typename Saver<T>::OnSaved;

    std::shared_ptr<T> DefaultData() const { return saver ? saver->DefaultData() : nullptr; }
    bool HasSaver() const { return saver != nullptr; }
    const std::shared_ptr<T>& Data() const { return data; }

    std::shared_ptr<T> Load() override {
        EnsureSaver();
        data = PrepareData(saver->Load());
        OnDataLoaded(data);
        return data;
    }

    tasks::Task<> LoadAsync() {
        EnsureSaver();
        typename Saver<T>::OnLoaded completion = [this](const std::shared_ptr<T>&) {
            data = PrepareData(saver->Data());
            OnDataLoaded(data);
        };
        tasks::Task<std::shared_ptr<T>> load = saver->LoadAsync(completion);
        co_await load;
    }

    tasks::Task<SaveResult> Save(OnSaved onComplete) override {
        EnsureSaver();
        saver->SetData(OnDataSave(data));
        return saver->Save(std::move(onComplete));
    }

    void SaveDelayed(rx::Duration delay, OnSaved onComplete = {}) {
        EnsureSaver();
        saver->SetData(OnDataSave(data));
        saver->SaveDelayed(delay, std::move(onComplete));
    }

    // The enable step: the asset loader calls it when the asset is loaded.
    virtual void OnEnable() {
        EncryptionUtils::Init();
        data = Load();
    }

protected:
    virtual std::string SaverPath() const = 0;
    virtual std::string SaverFileName() const = 0;
    virtual rx::TimerScheduler& SaverTimers() const { return rx::ThreadPoolTimerScheduler::Shared(); }

    virtual std::shared_ptr<T> PrepareData(std::shared_ptr<T> loaded) { return loaded; }
    virtual void OnDataLoaded(const std::shared_ptr<T>& loaded) = 0;
    virtual std::shared_ptr<T> OnDataSave(std::shared_ptr<T> toSave) { return toSave; }

    void InitSaver() { Saver<T>::MakeOrUpdate(saver, SaverPath(), SaverFileName(), SaverTimers()); }
    void UpdatePath() { InitSaver(); }

    std::unique_ptr<Saver<T>> saver;

private:
    // An asset stored without a saver gets one at its first use, with no folder or file name, which
    // falls back to the default record.
    void EnsureSaver() {
        if (saver) {
            return;
        }
        if (SaverInitializer::Config()->debug) {
            kit::DebugFormat::Log<SaverAssetlet<T>>(this,
                                                    "Saver had not been initialized. Doing it automaticly.");
        }
        saver = std::make_unique<Saver<T>>(SaverTimers());
    }

    std::shared_ptr<T> data;
};

}  // namespace brindlemoor::data
