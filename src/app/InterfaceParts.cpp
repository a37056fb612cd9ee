/*
 * Lays out the parts that pop-ups have in common: a text band measured from a panel's top, and a
 * frame made of a dimmer behind a panel that scales in. AddPopupFrame gives back the root and the
 * panel; callers put their view on the root and their contents on the panel, using PanelText for
 * the texts. A current TweenManager has to exist before a frame is built.
 */
#include "app/InterfaceParts.h"

#include "kit/ui/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::app {

kit::LocalizedText& PanelText(engine::GameObject& panel, const std::string& name, const std::string& term,
                              float y, float height, int size) {
    auto& object = panel.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors span the panel's width, so -80 leaves a margin of 40 units on both sides: a
    // panel 900 wide gives a text 820 wide.
    rect.SetSizeDelta({-80, height});
    // With the pivot on the top edge, y 50 and height 110 cover the band from 50 to 160 below the
    // panel's top.
    rect.SetAnchoredPosition({0, -y});
    return AddText(object, term, size, Ink);
}

PopupFrame AddPopupFrame(engine::GameObject& canvas, const std::string& name, core::Vec2 size,
                         const std::string& panelSprite, double appearDelay) {
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("a pop-up");
    auto& root = canvas.AddChild("Popup " + name);
    ui::StretchOverParent(root);
    auto& dimmer = root.AddChild("Dimmer");
    ui::StretchOverParent(dimmer);
    dimmer.AddComponent<ui::Image>().SetColor({0.02f, 0.02f, 0.06f, 0});
    dimmer.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Fade,
                                             .from = 0.0f,
                                             .to = 0.65f,
                                             .duration = 0.25,
                                             .delay = appearDelay});
    auto& panel = root.AddChild("Panel");
    PlaceAnchored(panel, {0.5f, 0.5f}, {0, 0}, size);
    panel.AddComponent<ui::Image>().SetSprite(ui::Sprite{panelSprite, size});
    // The same delay as the dimmer's fade, so both begin together; OutBack goes a little past full
    // size before it settles.
    panel.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0, 0, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.3,
                                             .ease = tween::Ease::OutBack,
                                             .delay = appearDelay});
    return {root, panel};
}

}  // namespace brindlemoor::app
