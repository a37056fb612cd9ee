#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::engine::testing {

// Writes "<tag>.<Hook>" into a shared journal for every hook it receives, and runs an optional
// action from Update so tests can change the world in the middle of a frame.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journalToWrite, std::string recorderTag)
        : journal(journalToWrite), tag(std::move(recorderTag)) {}

    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        Write("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override {
        Write("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        Write("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

private:
    void Write(const char* hook) { journal.push_back(tag + "." + hook); }

    std::vector<std::string>& journal;
    std::string tag;
};

using Journal = std::vector<std::string>;

}  // namespace brindlemoor::engine::testing
