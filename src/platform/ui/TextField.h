#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace brindlemoor::ui {

// A one-line text field. A press on it makes it the event system's selected object; while it is
// selected it takes the frame's typed text (input::InputEventKind::Text, a paste too), erases the
// last character on EraseText and sends OnSubmit() on SubmitText. A press elsewhere ends the typing.
// Its label shows the text with a caret while selected, or the placeholder in its own colour while
// empty. Characters that the filter refuses, and any beyond MaxLength(), are dropped.
class TextField : public engine::Component, public PointerDownHandler {
public:
    // What a typed character becomes: itself, another (upper case), or '\0' to drop it.
    using Filter = std::function<char(char)>;

    void SetLabel(Text& text) { label = engine::HandleOf(text); }
    void SetPlaceholder(std::string text, core::Color color);
    void SetFilter(Filter accept) { filter = std::move(accept); }
    std::size_t MaxLength() const { return maxLength; }
    void SetMaxLength(std::size_t length) { maxLength = length; }

    const std::string& Value() const { return value; }
    void SetValue(std::string text);
    bool IsFocused() const;

    rx::Observable<std::string> OnChanged() const { return onChanged.AsObservable(); }
    rx::Observable<std::string> OnSubmit() const { return onSubmit.AsObservable(); }

    void OnPointerDown(PointerEventData&) override {}  // presses select the field
    void Start() override;
    void Update() override;

private:
    void Type(const std::string& text);
    void ShowValue();

    engine::Handle<Text> label;
    std::string placeholder;
    core::Color placeholderColor = core::Color::White();
    core::Color textColor = core::Color::White();
    bool textColorKnown = false;
    Filter filter;
    std::size_t maxLength = 64;
    std::string value;
    rx::Subject<std::string> onChanged;
    rx::Subject<std::string> onSubmit;
};

}  // namespace brindlemoor::ui
