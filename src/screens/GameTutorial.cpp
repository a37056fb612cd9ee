/*
 * Moves one pointer over the board in step with the level's events. Start subscribes to the level
 * manager; a level start decides whether the tutorial runs, and from then on stepsCompleted serves
 * as the index of the next step in the stored solution. ShowTutorial and HideTutorial share the
 * pointer and the single tutorialTween, and each kills the running tween before it plays its own.
 * The level manager is looked up in Start, so methods that read it must not be called earlier.
 */
#include "screens/GameTutorial.h"

#include <stdexcept>

#include "level/ArtShapes.h"
#include "level/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SortingLayer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* PointerSprite = "tutorial_pointer";
constexpr double FadeInSeconds = 0.2;
constexpr double ShrinkInSeconds = 0.7;
constexpr double HideSeconds = 0.25;
constexpr float StartScale = 2;

}  // namespace

void GameTutorial::RegisterSprites(render::SpriteLibrary& sprites) {
    // A hand seen from the back, its index finger pointing down at the bottle's neck.
    const core::Color skinTop{1, 0.9f, 0.78f, 1};
    const core::Color skinBottom{0.98f, 0.78f, 0.62f, 1};
    const core::Color line{0.35f, 0.22f, 0.2f, 1};
    // Gives palm and fingers the same colours and outline, so that they read as one hand.
    auto part = [&](core::Vec2 centre, core::Vec2 size, float radius) {
        render::Shape shape = level::RoundedRectShape(centre, size, radius, skinTop, skinBottom);
        shape.outlineWidth = 5;
        shape.outlineColor = line;
        return shape;
    };
    // Larger y is lower here. The palm covers y 24 to 100 and the index finger 72 to 152, so the
    // two overlap and the fingertip ends just above the lower edge of the 160 high sprite. Only
    // the palm casts a shadow.
    render::Shape palm = part({64, 62}, {84, 76}, 30);
    palm.shadowBlur = 12;
    palm.shadowOffset = {0, 6};
    sprites.Register(PointerSprite, {{128, 160},
                                     {palm, part({64, 112}, {28, 80}, 14), part({40, 88}, {22, 36}, 11),
                                      part({88, 88}, {22, 36}, 11), part({104, 66}, {22, 44}, 11)},
                                     60});
}

GameTutorial& GameTutorial::AddTo(engine::GameObject& board) {
    engine::GameObject& pointer = board.AddChild("Tutorial Pointer");
    auto& sprite = pointer.AddComponent<render::SpriteRenderer>();
    sprite.SetSpriteName(PointerSprite);
    sprite.SetSortingLayer(render::SortingLayer::Default + 2);
    // Keeps the sprite's proportions: 2.6 / 3.25 and 128 / 160 are both 0.8.
    sprite.SetSize(core::Vec2{2.6f, 3.25f});
    pointer.SetActive(false);
    auto& tutorial = board.AddComponent<GameTutorial>();
    tutorial.SetTutorialPointer(sprite);
    return tutorial;
}

int GameTutorial::StepCount() const {
    return static_cast<int>(levelManager->AutocompleteSteps().size());
}

void GameTutorial::ShowStepSource(int step) {
    // Past the end of the solution there is nothing to point at and the pointer is left as it is:
    // after the last pour it stays hidden, since the start of that pour hid it.
    if (step < StepCount()) {
        ShowTutorial(levelManager->AutocompleteSteps()[static_cast<size_t>(step)].fromBottleIndex);
    }
}

void GameTutorial::Start() {
    levelManager = GetComponent<level::LevelManager>();
    if (levelManager == nullptr) {
        throw std::logic_error("GameTutorial needs the LevelManager on its object");
    }
    // In this order: the first decides whether the level has the tutorial before the second shows it.
    Subscribe(levelManager->OnLevelStarted(), [this](const int& level) {
        // Levels count from 0: with a levelsCount of 3, levels 0, 1 and 2 have the tutorial and
        // level 3 does not.
        tutorialActive = level >= 0 && level < levelsCount;  // a board that is no level has none
        if (!tutorialActive) {
            // A pointer left from an earlier level would point into the new board.
            tutorialTween.Kill();
            if (render::SpriteRenderer* pointer = tutorialPointer.Get()) {
                pointer->GameObject().SetActive(false);
            }
        }
    });
    Subscribe(levelManager->OnLevelStarted(), [this](const int&) {
        if (tutorialActive) {
            // A board brought back from an earlier game starts with its pours made.
            stepsCompleted = static_cast<int>(levelManager->History().queue.size());
            ShowStepSource(stepsCompleted);
        }
    });
    Subscribe(levelManager->OnUnitChoosen(), [this](const int& index) {
        if (tutorialActive && stepsCompleted < StepCount()) {
            const auto& step = levelManager->AutocompleteSteps()[static_cast<size_t>(stepsCompleted)];
            // Lifting any other bottle leaves the pointer on the one it marks.
            if (index == step.fromBottleIndex) {
                ShowTutorial(step.toBottleIndex);
            }
        }
    });
    Subscribe(levelManager->OnStepStarted(), [this](const level::LevelManager::Data&) {
        if (tutorialActive) {
            HideTutorial();
        }
    });
    Subscribe(levelManager->OnStepCompleted(), [this](const level::LevelManager::Data&) {
        if (tutorialActive) {
            // Counts every pour, whether or not it was the one pointed at.
            ++stepsCompleted;
            ShowStepSource(stepsCompleted);
        }
    });
    Subscribe(levelManager->OnUndo(), [this](const int& count) {
        if (tutorialActive) {
            // The count sent with an undo replaces the tally instead of lowering it by one, so the
            // tally cannot drift from the level's own.
            stepsCompleted = count;
            ShowStepSource(count);
        }
    });
    // A rewind takes several pours back at once: the tutorial goes back to the step left.
    Subscribe(levelManager->OnRewound(), [this](const int&) {
        if (tutorialActive) {
            stepsCompleted = static_cast<int>(levelManager->History().queue.size());
            ShowStepSource(stepsCompleted);
        }
    });
    Subscribe(levelManager->OnLevelCompleted(), [this](const int&) {
        if (tutorialActive) {
            HideTutorial();
            // Cleared so that events arriving after completion do not bring the pointer back; the
            // next level start decides anew.
            tutorialActive = false;
        }
    });
}

void GameTutorial::ShowTutorial(int glassIndex) {
    render::SpriteRenderer* pointer = tutorialPointer.Get();
    const auto& glasses = levelManager->GlassInstaces();
    // An index outside the board is ignored, and the pointer keeps its place and tween.
    if (pointer == nullptr || glassIndex < 0 || static_cast<size_t>(glassIndex) >= glasses.size()) {
        return;
    }
    // A hide may still be running when the next step is shown. Left alive, it would go on
    // shrinking the pointer and then deactivate it.
    tutorialTween.Kill();
    const core::Vec3 at = glasses[static_cast<size_t>(glassIndex)]->Transform().Position();
    engine::Transform& place = pointer->Transform();
    // Only x and y follow the bottle; the pointer keeps its own depth.
    place.SetPosition({at.x, at.y + PointerHeight, place.Position().z});
    pointer->GameObject().SetActive(true);
    // Every lap starts large and transparent.
    core::Color color = pointer->Color();
    color.a = 0;
    pointer->SetColor(color);
    place.SetLocalScale({StartScale, StartScale, StartScale});
    // Loops without end until ShowTutorial, HideTutorial or a level without the tutorial kills it.
    // Fade and shrink start together: the pointer is opaque after 0.2 seconds and goes on
    // shrinking from double to normal size until 0.7, which is the length of a lap.
    tween::Sequence pointing({.loops = -1});
    pointing.Append(tween::AlphaTo(*pointer, 1, FadeInSeconds, {.ease = tween::Ease::InQuad}))
        .Join(tween::ScaleTo(place, 1.0f, ShrinkInSeconds, {.ease = tween::Ease::InQuad}));
    tutorialTween = Play(std::move(pointing));
}

void GameTutorial::HideTutorial() {
    render::SpriteRenderer* pointer = tutorialPointer.Get();
    if (pointer == nullptr) {
        return;
    }
    tutorialTween.Kill();
    // The callback runs 0.25 seconds later, when the pointer may be gone with its board, so it
    // holds a handle and asks again instead of keeping a reference.
    const engine::Handle<engine::GameObject> object = engine::HandleOf(pointer->GameObject());
    tutorialTween = Play(tween::ScaleTo(pointer->Transform(), 0.0f, HideSeconds,
                                        {.ease = tween::Ease::InSine, .onComplete = [object] {
                                             if (engine::GameObject* live = object.Get()) {
                                                 live->SetActive(false);
                                             }
                                         }}));
}

}  // namespace brindlemoor::screens
