#include "kit/OrderScenelet.h"

namespace brindlemoor::kit {

void AwakeOrderScenelet::Init() {
    if (inited) {
        return;
    }
    OnInit();
    inited = true;  // only once OnInit has returned, as callers rely on
}

void StartOrderScenelet::Init() {
    if (inited) {
        return;
    }
    OnInit();
    inited = true;
}

}  // namespace brindlemoor::kit
