#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::views {

class View;

enum class ViewCommand { Show, InstantShow, Hide, ReverseHide };

// Show, InstantShow and ReverseHide (a hide played back) leave a view showing; Hide does not.
constexpr bool IsShowing(ViewCommand command) {
    return command != ViewCommand::Hide;
}

// "Show", "InstantShow", "Hide" or "ReverseHide"; throws std::invalid_argument for anything else.
ViewCommand ParseViewCommand(std::string_view text);
std::string_view ToString(ViewCommand command);

// What a view says when it is commanded.
struct ViewSignal {
    std::string category;
    std::string name;
    ViewCommand command = ViewCommand::Show;
};

// What a button of the interface says when it is clicked.
struct ButtonSignal {
    std::string category;
    std::string name;
    engine::Handle<engine::GameObject> button;
};

// A signal sent on a stream by category and name, such as "Game"/"Completed".
struct StreamSignal {
    std::string category;
    std::string name;
    std::string message;
};

// The interface's signals, shared by the whole game: the view signals and button signals every
// screen listens to, the streams the game sends on, and the views that can be commanded by
// category and name. The composition makes one and binds it for the whole game; it must outlive
// every view and flow that uses it.
class Signals {
public:
    rx::Observable<ViewSignal> ViewSignals() const { return viewSignals.AsObservable(); }
    rx::Observable<ButtonSignal> ButtonSignals() const { return buttonSignals.AsObservable(); }
    rx::Observable<StreamSignal> StreamSignals() const { return streamSignals.AsObservable(); }

    // Sends a signal on the stream `category`/`name`.
    void Send(std::string category, std::string name, std::string message = {});

    // Views publish their commands here; a showing command puts the view on top.
    void PublishView(ViewSignal signal);
    void PublishButton(ButtonSignal signal) { buttonSignals.OnNext(signal); }

    // Views put themselves here while they live; a second view with the same category and name
    // takes the place of the first.
    void Register(View& view);
    void Unregister(const View& view);
    View* FindView(const std::string& category, const std::string& name) const;
    // The visible view shown last (the open pop-up over a screen), or none.
    View* TopView() const;

    // Commands a registered view; false (and a fault logged) when there is none by that name.
    bool Command(const std::string& category, const std::string& name, ViewCommand command);

    // With reduced motion the views fade instead of moving: from their next command on, whatever
    // moves, scales or turns jumps to its end and only fades and colours play.
    bool ReducedMotion() const { return reducedMotion; }
    void SetReducedMotion(bool value) { reducedMotion = value; }

private:
    rx::Subject<ViewSignal> viewSignals;
    rx::Subject<ButtonSignal> buttonSignals;
    rx::Subject<StreamSignal> streamSignals;
    struct Registered {
        engine::Handle<View> view;
        std::uint64_t shownAt = 0;  // the showing command's number, 0 before any
    };
    std::map<std::pair<std::string, std::string>, Registered> views;
    std::uint64_t showCount = 0;
    bool reducedMotion = false;
};

}  // namespace brindlemoor::views
