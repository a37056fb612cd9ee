#include "kit/ui/UIReactiveAcceptButton.h"

#include <string>

#include "kit/DebugFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"

namespace brindlemoor::kit {
namespace {

std::vector<engine::Handle<ui::Graphic>> HandlesOf(const std::vector<ui::Graphic*>& graphics) {
    std::vector<engine::Handle<ui::Graphic>> handles;
    for (ui::Graphic* graphic : graphics) {
        handles.push_back(engine::HandleOf(*graphic));
    }
    return handles;
}

}  // namespace

UIReactiveAcceptButton::UIReactiveAcceptButton(std::vector<ui::Graphic*> normal,
                                               std::vector<ui::Graphic*> accepting, Settings buttonSettings)
    : onNormal(HandlesOf(normal)), onAccepting(HandlesOf(accepting)), settings(buttonSettings) {}

const std::vector<engine::Handle<ui::Graphic>>& UIReactiveAcceptButton::ToShow(bool isAccept) const {
    return isAccept ? onAccepting : onNormal;
}

const std::vector<engine::Handle<ui::Graphic>>& UIReactiveAcceptButton::ToHide(bool isAccept) const {
    return isAccept ? onNormal : onAccepting;
}

void UIReactiveAcceptButton::Awake() {
    UIReactiveButton::Awake();
    if (!(settings.animationSpeed > 0)) {
        log::Fault("UIReactiveAcceptButton on '" + GameObject().Name() + "': animation speed " +
                       std::to_string(settings.animationSpeed) + " is not above 0",
                   GameObject().Name());
    }
    ForceState();
    const std::string context = DebugFormat::ContextName(this);
    Subscriptions().Add(isAcceptMode.AsObservable().Skip(1).Subscribe(
        [this](bool isAccept) { OnModeChanged(isAccept); }, {}, context));
    Subscriptions().Add(onClick().Subscribe(
        [this](rx::Unit) { (isAcceptMode.Value() ? onAccepted : onClickNormal).OnNext(rx::Unit{}); }, {},
        context));
}

void UIReactiveAcceptButton::ForceState() {
    for (const auto& graphic : ToShow(isAcceptMode.Value())) {
        if (graphic.IsAlive()) {
            Set(*graphic.Get(), 1);
        }
    }
    for (const auto& graphic : ToHide(isAcceptMode.Value())) {
        if (graphic.IsAlive()) {
            Set(*graphic.Get(), 0);
        }
    }
}

void UIReactiveAcceptButton::OnBeforeClick() {
    acceptStateBeforeClick = isAcceptMode.Value();
}

void UIReactiveAcceptButton::OnAfterClick() {
    if (settings.autoSwitchStates && isAcceptMode.Value() == acceptStateBeforeClick) {
        DebugFormat::Log<UIReactiveAcceptButton>(this, "Auto switch");
        isAcceptMode.SetValue(!isAcceptMode.Value());
    }
}

void UIReactiveAcceptButton::OnModeChanged(bool isAccept) {
    for (const auto& graphic : ToShow(isAccept)) {
        if (graphic.IsAlive()) {
            Animate(*graphic.Get(), 1);
        }
    }
    for (const auto& graphic : ToHide(isAccept)) {
        if (graphic.IsAlive()) {
            Animate(*graphic.Get(), 0);
        }
    }
}

void UIReactiveAcceptButton::Set(ui::Graphic& image, float alpha) {
    core::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
    image.SetEnabled(alpha != 0);
}

void UIReactiveAcceptButton::Animate(ui::Graphic& image, float alpha) {
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("UIReactiveAcceptButton");
    tweens.Kill(InstanceId(image));
    if (!(settings.animationSpeed > 0)) {
        Set(image, alpha);  // refused at creation: the state still shows, without the fade
        return;
    }
    const engine::Handle<ui::Graphic> handle = engine::HandleOf(image);
    auto get = [handle] { return handle.IsAlive() ? handle.Get()->Color().a : 0.f; };
    auto set = [handle](float value) {
        if (ui::Graphic* graphic = handle.Get()) {
            core::Color color = graphic->Color();
            color.a = value;
            graphic->SetColor(color);
        }
    };
    tweens.Play(tween::Tween::To<float>(get, set, alpha, settings.animationSpeed,
                                        {.ease = settings.animationEase,
                                         .speedBased = true,
                                         .id = InstanceId(image),
                                         .onStart =
                                             [handle] {
                                                 if (ui::Graphic* graphic = handle.Get()) {
                                                     graphic->SetEnabled(true);
                                                 }
                                             },
                                         .onComplete =
                                             [handle, alpha] {
                                                 if (ui::Graphic* graphic = handle.Get()) {
                                                     graphic->SetEnabled(alpha != 0);
                                                 }
                                             }})
                    .BindTarget([handle] { return handle.IsAlive(); }),
                Scope());
}

std::int64_t UIReactiveAcceptButton::InstanceId(const ui::Graphic& image) {
    const engine::ObjectId id = image.Id();
    return static_cast<std::int64_t>((std::uint64_t{id.generation} << 32) | id.index);
}

}  // namespace brindlemoor::kit
