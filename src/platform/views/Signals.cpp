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

void Signals::Register(View& view) {
    views[{view.Category(), view.Name()}] = engine::HandleOf(view);
}

void Signals::Unregister(const View& view) {
    const auto found = views.find({view.Category(), view.Name()});
    if (found != views.end() && found->second.Id() == view.Id()) {
        views.erase(found);
    }
}

View* Signals::FindView(const std::string& category, const std::string& name) const {
    const auto found = views.find({category, name});
    return found == views.end() ? nullptr : found->second.Get();
}

bool Signals::Command(const std::string& category, const std::string& name, ViewCommand command) {
    View* view = FindView(category, name);
    if (view == nullptr) {
        log::Error("No view \"" + category + "\"/\"" + name + "\" to " + std::string(ToString(command)));
        return false;
    }
    view->Execute(command);
    return true;
}

}  // namespace brindlemoor::views
