#pragma once

namespace brindlemoor::di {

class Resolver;

// A component that needs objects from the containers derives from this as well and resolves them
// into its fields:
//     void Inject(di::Resolver& resolver) override { userData = &resolver.Resolve<data::UserData>(); }
// Inject runs before Awake, so Awake and Start can use the fields. It runs again, from the new
// scene's container, when the object moves to another scene: keep it to resolving fields.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void Inject(Resolver& resolver) = 0;
};

// A component of a scene that binds objects when the scene is set up, before anything is injected.
class Container;
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace brindlemoor::di
