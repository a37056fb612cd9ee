#pragma once

#include <string>
#include <vector>

namespace brindlemoor::localization {

// The languages the player prefers, most preferred first, as the system reports them: "de_CH",
// "fr", "en-US"...
class Locales {
public:
    virtual ~Locales() = default;
    virtual std::vector<std::string> Preferred() const = 0;
};

// The system's preferred locales, read through SDL; none where the system does not say.
class SystemLocales : public Locales {
public:
    std::vector<std::string> Preferred() const override;
};

// A fixed list, for tests and for a language chosen on the command line.
class FixedLocales : public Locales {
public:
    explicit FixedLocales(std::vector<std::string> preferred) : locales(std::move(preferred)) {}
    std::vector<std::string> Preferred() const override { return locales; }

private:
    std::vector<std::string> locales;
};

}  // namespace brindlemoor::localization
