#include "platform/views/Signals.h"

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/views/View.h"

namespace brindlemoor::views {

ViewCommand ParseViewCommand(std::string_view text) {
    for (ViewCommand command :
         {ViewCommand::Show, ViewCommand::InstantShow, ViewCommand::Hide, ViewCommand::ReverseHide}) {
        if (text == ToString(command)) {
            return command;
        }
    }
    throw std::invalid_argument("Unknown view command \"" + std::string(text) +
                                "\" (Show, InstantShow, Hide or ReverseHide)");
}

std::string_view ToString(ViewCommand command) {
    switch (command) {
        case ViewCommand::Show:
            return "Show";
        case ViewCommand::InstantShow:
            return "InstantShow";
        case ViewCommand::Hide:
            return "Hide";
        case ViewCommand::ReverseHide:
            return "ReverseHide";
    }
    return "Show";
}

void Signals::Send(std::string category, std::string name, std::string message) {
    streamSignals.OnNext({std::move(category), std::move(name), std::move(message)});
}

void Signals::PublishView(ViewSignal signal) {
    if (IsShowing(signal.command)) {
        const auto found = views.find({signal.category, signal.name});
        if (found != views.end()) {
            found->second.shownAt = ++showCount;
        }
    }
    viewSignals.OnNext(signal);
}

void Signals::Register(View& view) {
    Registered& entry = views[{view.Category(), view.Name()}];
    if (entry.view.Id() != view.Id()) {
        entry = {engine::HandleOf(view), 0};
    }
}

void Signals::Unregister(const View& view) {
    const auto found = views.find({view.Category(), view.Name()});
    if (found != views.end() && found->second.view.Id() == view.Id()) {
        views.erase(found);
    }
}

View* Signals::FindView(const std::string& category, const std::string& name) const {
    const auto found = views.find({category, name});
    return found == views.end() ? nullptr : found->second.view.Get();
}

View* Signals::TopView() const {
    View* top = nullptr;
    std::uint64_t topShownAt = 0;
    for (const auto& [key, entry] : views) {
        View* view = entry.view.Get();
        if (view != nullptr && view->IsVisible() && entry.shownAt >= topShownAt) {
            top = view;
            topShownAt = entry.shownAt;
        }
    }
    return top;
}

bool Signals::Command(const std::string& category, const std::string& name, ViewCommand command) {
    View* view = FindView(category, name);
    if (view == nullptr) {
        log::Fault("No view \"" + category + "\"/\"" + name + "\" to " + std::string(ToString(command)));
        return false;
    }
    view->Execute(command);
    return true;
}

}  // namespace brindlemoor::views
