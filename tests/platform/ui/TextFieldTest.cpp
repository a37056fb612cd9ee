#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/InputQueue.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

// A field at the bottom left of the screen and an empty image beside it, on a canvas with an
// event system on an input queue.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& canvasObject = world.Engine().CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        world.Engine().CreateObject("EventSystem").AddComponent<EventSystem>(queue);
        auto& object = Element(canvasObject, "Field", {300, 100});
        label = &object.AddChild("Text").AddComponent<Text>();
        label->SetColor({1, 1, 1, 1});
        field = &object.AddComponent<TextField>();
        field->SetLabel(*label);
        field->SetPlaceholder("Enter a code", {1, 1, 1, 0.5f});
        Element(canvasObject, "Beside", {900, 100});
        subscriptions.push_back(
            field->OnSubmit().Subscribe([this](const std::string& text) { submitted.push_back(text); }));
        Frame();
    }

    engine::GameObject& Element(engine::GameObject& parent, const std::string& name, core::Vec2 centre) {
        auto& object = parent.AddChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({400, 120});
        rect.SetAnchoredPosition(centre);
        object.AddComponent<Image>();
        return object;
    }

    void Frame() {
        queue.BeginFrame();
        world.RunFrame();
    }
    void Tap(core::Vec2 at) {
        for (const auto kind : {input::InputEventKind::PointerDown, input::InputEventKind::PointerUp}) {
            input::InputEvent event;
            event.kind = kind;
            event.device = input::PointerDevice::Touch;
            event.pointerId = 3;
            event.position = {at.x, 1920 - at.y};
            queue.Push(event);
        }
        Frame();
    }
    void Key(input::InputEventKind kind, std::string text = {}) {
        input::InputEvent event;
        event.kind = kind;
        event.text = std::move(text);
        queue.Push(event);
        Frame();
    }

    testing::TestWorld world;
    input::InputQueue queue;
    Text* label = nullptr;
    TextField* field = nullptr;
    std::vector<rx::Subscription> subscriptions;
    std::vector<std::string> submitted;
};

TEST_F(TextFieldTest, TakesTypingOnlyWhileSelectedAndShowsItWithACaret) {
    Key(input::InputEventKind::Text, "lost");
    EXPECT_EQ(field->Value(), "") << "not selected yet";
    EXPECT_EQ(label->Value(), "Enter a code");
    EXPECT_FLOAT_EQ(label->Color().a, 0.5f);

    Tap({300, 100});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(label->Value(), "|");
    Key(input::InputEventKind::Text, "BM1");
    Key(input::InputEventKind::Text, "-2");
    EXPECT_EQ(field->Value(), "BM1-2");
    EXPECT_EQ(label->Value(), "BM1-2|");
    EXPECT_FLOAT_EQ(label->Color().a, 1);
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    EXPECT_EQ(field->Value(), "BM1");
    Key(input::InputEventKind::SubmitText);
    EXPECT_EQ(submitted, std::vector<std::string>{"BM1"});

    Tap({900, 100});
    EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends the typing";
    Key(input::InputEventKind::Text, "X");
    Key(input::InputEventKind::SubmitText);
    EXPECT_EQ(field->Value(), "BM1");
    EXPECT_EQ(label->Value(), "BM1");
    EXPECT_EQ(submitted.size(), 1U);
}

TEST_F(TextFieldTest, TheFilterAndTheLengthLimitDropCharacters) {
    field->SetFilter([](char c) -> char {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c == ' ' ? '\0' : c;
    });
    field->SetMaxLength(5);
    Tap({300, 100});
    Key(input::InputEventKind::Text, "ab c");
    Key(input::InputEventKind::Text, "defg");
    EXPECT_EQ(field->Value(), "ABCDE");
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    Key(input::InputEventKind::EraseText);
    EXPECT_EQ(field->Value(), "") << "erasing an empty field does nothing";
}

}  // namespace
}  // namespace brindlemoor::ui
