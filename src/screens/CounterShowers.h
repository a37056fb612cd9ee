#pragma once

#include <cstdint>
#include <string>

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::data {
class UserData;
}

namespace brindlemoor::screens {

// Shows one of the player's counters in the text element on its own object, from the moment the
// record is loaded: the number while there is some left, else the badge "+" (a spent button still
// opens its offer).
class CounterShower : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* SpentBadge = "+";

    // "3" for 3, the badge for 0 or less.
    static std::string Caption(std::int32_t value);

    void Inject(di::Resolver& resolver) override;
    void Start() override;

protected:
    virtual rx::ReactiveProperty<std::int32_t>& Counter(data::UserData& record) = 0;

private:
    data::UserData* userData = nullptr;
};

// The hints left (`Hints`).
class HintsShower : public CounterShower {
protected:
    rx::ReactiveProperty<std::int32_t>& Counter(data::UserData& record) override;
};

// The skips left (`Skips`).
class SkipsShower : public CounterShower {
protected:
    rx::ReactiveProperty<std::int32_t>& Counter(data::UserData& record) override;
};

// The undos left (`Undos`).
class StepsBackShower : public CounterShower {
protected:
    rx::ReactiveProperty<std::int32_t>& Counter(data::UserData& record) override;
};

}  // namespace brindlemoor::screens
