#pragma once

#include "kit/ExtensionsTransform.h"
#include "kit/popups/UISelectorPopUp.h"
#include "kit/ui/UITargetFollower.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::kit {

// A selector pop-up over a unit of the world: it opens where the unit is on the screen and, through
// the UITargetFollower on its object (when there is one), keeps over it while open and while it
// closes. It waits parked out of sight until it first opens.
template <class T>
class UISelectorWorldPopUp : public UISelectorPopUp<T> {
    static_assert(std::is_base_of_v<engine::Component, T>,
                  "the units of a world pop-up are scene components");

public:
    using Unit = typename UISelectorPopUp<T>::Unit;
    using UISelectorPopUp<T>::Open;

    // Added to the unit's world position, and then on the screen.
    virtual core::Vec3 WorldOffset() const { return {}; }
    virtual core::Vec3 ScreenOffset() const { return {}; }

    void Awake() override {
        UISelectorPopUp<T>::Awake();
        ExtensionsTransform::MoveToHell(this->transform());
        if (auto* found = this->template GetComponent<UITargetFollower>()) {
            follower = engine::HandleOf(*found);
            found->SetEnabled(false);
        }
    }

    bool Open(const Unit& unit) override {
        if (!UISelectorPopUp<T>::Open(unit)) {
            return false;
        }
        T* selected = unit.Get();
        engine::Camera* camera = this->mainCamera();
        if (selected == nullptr || camera == nullptr) {
            return true;
        }
        const core::Vec2 screen =
            ui::ScreenPointOf(*camera, selected->Transform().Position() + WorldOffset());
        const engine::Transform* parent = this->transform().Parent();
        const float depth = parent != nullptr ? parent->Position().z : 0;
        this->transform().SetPosition(core::Vec3{screen.x, screen.y, depth} + ScreenOffset());
        if (UITargetFollower* following = follower.Get()) {
            following->offset = WorldOffset();
            following->screenOffset = ScreenOffset();
            following->target = engine::HandleOf(selected->Transform());
            following->SetEnabled(true);
        }
        return true;
    }

    void Close(bool force = false) override {
        UISelectorPopUp<T>::Close(force);
        // It keeps following the unit while the closing animation plays.
        if (UITargetFollower* following = follower.Get()) {
            following->SetEnabled(true);
        }
    }
    using UISelectorPopUp<T>::Close;

private:
    engine::Handle<UITargetFollower> follower;
};

}  // namespace brindlemoor::kit
