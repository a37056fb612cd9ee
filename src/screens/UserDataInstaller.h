#pragma once

#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"

namespace brindlemoor::screens {

// Prepares the save cipher and puts the one player record in the project container, where it stays
// for the whole process; the record starts loading the save file at once.
class UserDataInstaller : public engine::Component, public di::Installer {
public:
    void InstallBindings(di::Container& container) override;
};

}  // namespace brindlemoor::screens
