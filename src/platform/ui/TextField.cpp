#include "platform/ui/TextField.h"

#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::ui {
namespace {

constexpr const char* Caret = "|";

}  // namespace

void TextField::SetPlaceholder(std::string text, core::Color color) {
    placeholder = std::move(text);
    placeholderColor = color;
    ShowValue();
}

void TextField::SetValue(std::string text) {
    if (text == value) {
        return;
    }
    value = std::move(text);
    ShowValue();
    onChanged.OnNext(value);
}

bool TextField::IsFocused() const {
    EventSystem* events = EventSystem::Current();
    return events != nullptr && events->Selected() == &GameObject();
}

void TextField::Start() {
    ShowValue();
}

void TextField::Update() {
    const EventSystem* events = EventSystem::Current();
    const bool focused = IsFocused();
    if (focused && events->Input() != nullptr) {
        for (const input::InputEvent& event : events->Input()->Events()) {
            if (event.kind == input::InputEventKind::Text) {
                Type(event.text);
            } else if (event.kind == input::InputEventKind::EraseText && !value.empty()) {
                std::string shorter = value;
                shorter.pop_back();
                SetValue(std::move(shorter));
            } else if (event.kind == input::InputEventKind::SubmitText) {
                onSubmit.OnNext(value);
            }
        }
    }
    ShowValue();
}

void TextField::Type(const std::string& text) {
    std::string typed = value;
    for (const char c : text) {
        const char kept = filter ? filter(c) : c;
        if (kept != '\0' && typed.size() < maxLength) {
            typed += kept;
        }
    }
    SetValue(std::move(typed));
}

void TextField::ShowValue() {
    Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    if (!textColorKnown) {
        textColor = text->Color();
        textColorKnown = true;
    }
    const bool focused = IsFocused();
    const bool showPlaceholder = value.empty() && !focused;
    text->SetColor(showPlaceholder ? placeholderColor : textColor);
    text->SetValue(showPlaceholder ? placeholder : value + (focused ? Caret : ""));
}

}  // namespace brindlemoor::ui
