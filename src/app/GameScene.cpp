#include "app/GameScene.h"

#include <string>

#include "app/LevelPlay.h"
#include "app/SharedCamera.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "level/ColorSortInstaller.h"
#include "level/GlassSkin.h"
#include "level/GlassTemplate.h"
#include "level/LevelButtons.h"
#include "level/LevelManager.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Shape.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/AutoPlayView.h"
#include "screens/CompletedView.h"
#include "screens/DataInstaller.h"
#include "screens/GameTutorial.h"

namespace brindlemoor::app {
namespace {

constexpr float ButtonWidth = 196;
constexpr float ButtonHeight = 120;

ui::Button& AddButton(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                      const std::string& label, int slot) {
    auto& object = canvas.AddChild(name);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta({ButtonWidth, ButtonHeight});
    rect.SetAnchoredPosition({(static_cast<float>(slot) - 2) * (ButtonWidth + 12), 110});
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(ui::Sprite{"button", {ButtonWidth, ButtonHeight}});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "Game", name);

    auto& text = object.AddChild("Label");
    auto& textRect = text.AddComponent<ui::RectTransform>();
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& caption = text.AddComponent<ui::Text>();
    caption.SetValue(label);
    caption.SetFontSize(36);
    caption.SetColor({0.2f, 0.14f, 0.3f, 1});
    return button;
}

// Keeps the backdrop behind the camera's whole view and exactly as large, wherever the camera looks
// and whatever its zoom: a sprite much larger than the screen costs the software renderer a scratch
// image of its full size every frame. After the camera's own framing, so it never lags a frame.
class BackdropFit : public engine::Component {
public:
    static constexpr float Depth = 20;  // in front of the camera, behind everything of the board

    void PostLateUpdate() override {
        const engine::Camera* camera = GameObject().Engine().MainCamera();
        auto* sprite = GetComponent<render::SpriteRenderer>();
        if (camera != nullptr && sprite != nullptr) {
            const core::Vec3 at = camera->Transform().Position();
            Transform().SetPosition({at.x, at.y, at.z + Depth});
            const float height = 2 * camera->OrthographicSize();
            sprite->SetSize(core::Vec2{height * camera->Aspect(), height});
        }
    }
};

}  // namespace

void GameScene::RegisterSprites(render::SpriteLibrary& sprites) {
    level::RegisterGlassSprites(sprites);
    screens::RegisterCompletedSprites(sprites);
    // At the screen's own size, so drawing it copies pixels one to one.
    sprites.Register("backdrop",
                     {core::LogicalScreenSize,
                      {level::RoundedRectShape(core::LogicalScreenSize * 0.5f, core::LogicalScreenSize, 0,
                                               {0.10f, 0.13f, 0.27f, 1}, {0.27f, 0.13f, 0.33f, 1})},
                      100});
    render::Shape button =
        level::RoundedRectShape({ButtonWidth / 2, ButtonHeight / 2}, {ButtonWidth - 12, ButtonHeight - 16},
                                36, {1, 0.97f, 0.86f, 1}, {0.95f, 0.78f, 0.55f, 1});
    button.outlineWidth = 4;
    button.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    button.shadowBlur = 10;
    button.shadowOffset = {0, 5};
    sprites.Register("button", {{ButtonWidth, ButtonHeight}, {button}, 100});
    screens::GameTutorial::RegisterSprites(sprites);
    screens::RegisterAutoPlaySprites(sprites);
}

void GameScene::Build(engine::Scene& scene, const engine::Engine& engine,
                      const std::vector<puzzle::ColorUnit>& palette,
                      std::shared_ptr<puzzle::LevelsData> levels, views::Signals& signals) {
    SharedCamera::AddInstaller(scene, engine);
    scene.CreateObject("Levels").AddComponent<screens::DataInstaller>().SetLevelsData(std::move(levels));
    auto& backdrop = scene.CreateObject("Backdrop");
    auto& backdropSprite = backdrop.AddComponent<render::SpriteRenderer>();
    backdropSprite.SetSpriteName("backdrop");
    backdropSprite.SetSortingLayer(render::SortingLayer::Background);
    backdrop.AddComponent<BackdropFit>();

    auto& board = scene.CreateObject("Level");
    auto& manager = board.AddComponent<level::LevelManager>();
    manager.SetColorsPalette(palette);
    auto& glassRoot = board.AddChild("Glasses");
    manager.SetGlassRoot(glassRoot.Transform());
    auto& pointer = board.AddChild("Hint Pointer");
    auto& pointerSprite = pointer.AddComponent<render::SpriteRenderer>();
    pointerSprite.SetSpriteName("hint_pointer");
    pointerSprite.SetSortingLayer(render::SortingLayer::Default + 1);
    pointerSprite.SetSize(core::Vec2{2.4f, 2.4f});
    pointer.SetActive(false);
    manager.SetHintPointer(pointerSprite);
    auto& installer = board.AddComponent<level::ColorSortInstaller>();
    installer.SetGlassUnitPrefabs(level::GlassTemplates());
    installer.SetLevelManager(manager);
    screens::GameTutorial::AddTo(board);

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<views::View>(signals, "Screen", "Game");
    ui::Button& restart = AddButton(canvasObject, signals, "Restart", "Restart", 0);
    ui::Button& undo = AddButton(canvasObject, signals, "StepBack", "Undo", 1);
    ui::Button& hint = AddButton(canvasObject, signals, "Hint", "Hint", 2);
    ui::Button& skip = AddButton(canvasObject, signals, "AutoComplete", "Skip", 3);
    ui::Button& extra = AddButton(canvasObject, signals, "ExtraBottle", "+Bottle", 4);
    const level::InLevelButtons buttons{restart, undo, hint, skip, extra};
    board.AddComponent<level::LevelButtons>().SetButtons(buttons);
    auto& play = board.AddComponent<LevelPlay>();
    play.SetButtons(buttons);

    auto& title = canvasObject.AddChild("Level Title");
    auto& titleRect = title.AddComponent<ui::RectTransform>();
    titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRect.SetSizeDelta({800, 140});
    titleRect.SetAnchoredPosition({0, -130});
    auto& titleText = title.AddComponent<kit::LocalizedText>();
    titleText.SetFontSize(76);
    titleText.SetColor({1, 0.95f, 0.85f, 1});
    play.SetLevelLabel(titleText);

    screens::BuildAutoPlayView(scene, signals);
    screens::BuildCompletedView(scene, signals);
}

}  // namespace brindlemoor::app
