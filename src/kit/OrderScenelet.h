#pragma once

#include "kit/BaseScenelet.h"

namespace brindlemoor::kit {

// Components whose one-time set-up other components may need earlier than the engine would run
// it: OnInit runs once, at the first of Init() (called by whoever needs this ready) and the
// engine's step — Awake for AwakeOrderScenelet, Start for StartOrderScenelet.
class AwakeOrderScenelet : public BaseScenelet {
public:
    void Init();
    bool Inited() const { return inited; }
    void Awake() final { Init(); }

protected:
    virtual void OnInit() = 0;

private:
    bool inited = false;
};

class StartOrderScenelet : public BaseScenelet {
public:
    void Init();
    bool Inited() const { return inited; }
    void Start() final { Init(); }

protected:
    virtual void OnInit() = 0;

private:
    bool inited = false;
};

}  // namespace brindlemoor::kit
