#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/saver/Saver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::data {

// A scene component that keeps its record with a Saver: it loads when it starts, tells the
// ISaverOnLoadedListener<T> components on its object, saves what ISaverDataModifier<T> components
// on its object change (a second later) and saves at once when the application is paused.
// A derived class names the folder and the file. A listener or modifier destroyed before this
// component is simply no longer told or heard.
template <serial::Record T>
class SaverScenelet : public engine::Component {
public:
    using OnSaved = typename Saver<T>::OnSaved;

    // A listener component, held by a handle so that one destroyed meanwhile is skipped.
    struct LoadedListener {
        engine::Handle<engine::Component> component;
        ISaverOnLoadedListener<T>* listener;  // the same object as `component`, used only while it lives
    };

    bool Loaded() const { return saver && saver->Loaded(); }
    rx::Observable<std::shared_ptr<T>> OnSaveStarted() const { return onSaveStarted.AsObservable(); }
    rx::Observable<std::shared_ptr<T>> OnDataLoaded() const { return onDataLoaded.AsObservable(); }
    rx::Observable<std::shared_ptr<T>> OnDataModified() const { return onDataModified.AsObservable(); }
    std::shared_ptr<T> DefaultData() const { return saver ? saver->DefaultData() : nullptr; }
    bool HasSaver() const { return saver != nullptr; }
    const std::shared_ptr<T>& Data() const { return data; }

    virtual void PreBuildSetup() { InitSaver(); }

    std::shared_ptr<T> Load() {
        RequireSaver();
        data = PrepareData(saver->Load());
        NotifyLoadingDataListeners(loadingDataListeners, data);
        return data;
    }

    tasks::Task<> LoadAsync() {
        RequireSaver();
        const auto self = Handle();
        typename Saver<T>::OnLoaded completion = [this, self](const std::shared_ptr<T>&) {
            if (self.IsAlive()) {
                data = PrepareData(saver->Data());
                NotifyLoadingDataListeners(loadingDataListeners, data);
            }
        };
        tasks::Task<std::shared_ptr<T>> load = saver->LoadAsync(completion);
        co_await load;
    }

    // Saves the record now; OnSaveStarted tells of it once the write is done.
    tasks::Task<SaveResult> Save(OnSaved onComplete = {}) {
        RequireSaver();
        saver->SetData(PrepeareDataBeforeSave(data));
        const auto self = Handle();
        const std::shared_ptr<T> saved = data;
        tasks::Task<SaveResult> save = saver->Save(onComplete);
        SaveResult result = co_await save;
        if (self.IsAlive()) {
            onSaveStarted.OnNext(saved);
        }
        co_return result;
    }

    void SaveDelayed(rx::Duration delay, OnSaved onComplete = {}) {
        RequireSaver();
        saver->SetData(PrepeareDataBeforeSave(data));
        saver->SaveDelayed(delay, std::move(onComplete));
        onSaveStarted.OnNext(data);
    }

protected:
    virtual std::string SaverPath() const = 0;
    virtual std::string SaverFileName() const = 0;

    // The clock of the delayed saves of a saver this component makes; tests give a manual one.
    virtual rx::TimerScheduler& SaverTimers() const { return rx::ThreadPoolTimerScheduler::Shared(); }

    void Start() override {
        EncryptionUtils::Init();
        PreBuildSetup();
        loadingDataListeners.clear();
        for (ISaverOnLoadedListener<T>* listener :
             GameObject().template GetComponents<ISaverOnLoadedListener<T>>()) {
            // GetComponents finds only components, so the cast always succeeds.
            loadingDataListeners.push_back({dynamic_cast<engine::Component&>(*listener).Handle(), listener});
        }
        ObserveDataModifiers(GameObject().template GetComponents<ISaverDataModifier<T>>());
        Load();
    }

    void OnApplicationPause(bool paused) override {
        if (paused && saver) {
            tasks::ForgetUnowned(Save(), kit::TypeName<SaverScenelet<T>>());
        }
    }

    virtual std::shared_ptr<T> PrepareData(std::shared_ptr<T> loaded) { return loaded; }
    virtual std::shared_ptr<T> PrepeareDataBeforeSave(std::shared_ptr<T> toSave) { return toSave; }

    virtual void NotifyLoadingDataListeners(const std::vector<LoadedListener>& dataListeners,
                                            const std::shared_ptr<T>& loaded) {
        for (const LoadedListener& entry : dataListeners) {
            if (entry.component.IsAlive()) {
                entry.listener->OnLoaded(loaded);
            }
        }
        onDataLoaded.OnNext(loaded);
    }

    // The registrations end with this component (modifierSubscriptions).
    virtual void ObserveDataModifiers(const std::vector<ISaverDataModifier<T>*>& dataModifiers) {
        const auto self = Handle();
        for (ISaverDataModifier<T>* modifier : dataModifiers) {
            modifierSubscriptions.Add(
                modifier->RegisterDataModifiedListener([this, self](const std::shared_ptr<T>& modified) {
                    if (self.IsAlive()) {
                        OnDataModifiedByModifier(modified);
                    }
                }));
        }
    }

    virtual void OnDataModifiedByModifier(const std::shared_ptr<T>& modified) {
        data = modified;
        saver->SetData(data);
        onDataModified.OnNext(modified);
        saver->SaveDelayed();
    }

    void InitSaver() { Saver<T>::MakeOrUpdate(saver, SaverPath(), SaverFileName(), SaverTimers()); }
    void UpdatePath() { InitSaver(); }

    std::unique_ptr<Saver<T>> saver;

private:
    void RequireSaver() const {
        if (!saver) {
            kit::DebugFormat::LogError<SaverScenelet<T>>(this, "Saver is not initialized!");
            throw std::logic_error("Saver is not initialized!");
        }
    }

    rx::Subject<std::shared_ptr<T>> onSaveStarted;
    rx::Subject<std::shared_ptr<T>> onDataLoaded;
    rx::Subject<std::shared_ptr<T>> onDataModified;
    std::vector<LoadedListener> loadingDataListeners;
    std::shared_ptr<T> data;
    rx::CompositeSubscription modifierSubscriptions;
};

}  // namespace brindlemoor::data
