#pragma once

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::merge {

// An argument-less event of a scene object that the scene wires to any number of listeners
// (effects, sounds): whoever drives the object fires it, each listener subscribes for as long as
// it needs. It ends with its object, so a listener never outlives what it heard.
class SceneEvent {
public:
    void Fire() { fired.OnNext({}); }
    rx::Observable<rx::Unit> AsObservable() const { return fired.AsObservable(); }

private:
    rx::Subject<rx::Unit> fired;
};

}  // namespace brindlemoor::merge
