#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "platform/serial/Record.h"

namespace brindlemoor::data {

// A deep copy of a graph of records held by shared_ptr, as the saver uses it for the default record.
// Numbers and texts are copied by value; every object behind a shared_ptr is copied once, so two
// fields that share one list still share one (copied) list afterwards, and cycles survive. Records
// are walked through their Fields() declaration; lists element by element.
class ExtensionsObject {
public:
    template <class T>
    static std::shared_ptr<T> Copy(const std::shared_ptr<T>& source) {
        CopyMap copies;
        return CopyShared(source, copies);
    }

private:
    // The copy made of each source object so far, keyed by the source's address.
    using CopyMap = std::unordered_map<const void*, std::shared_ptr<void>>;

    template <class T>
    static std::shared_ptr<T> CopyShared(const std::shared_ptr<T>& source, CopyMap& copies) {
        if (!source) {
            return nullptr;
        }
        if (const auto found = copies.find(source.get()); found != copies.end()) {
            return std::static_pointer_cast<T>(found->second);
        }
        auto copy = std::make_shared<T>(*source);  // the member copy; what it shares is replaced below
        copies.emplace(source.get(), copy);
        CopyMembers(*copy, copies);
        return copy;
    }

    class MemberCopier {
    public:
        explicit MemberCopier(CopyMap& map) : copies(map) {}
        template <class F>
        void operator()(const char*, F& field) {
            CopyMembers(field, copies);
        }

    private:
        CopyMap& copies;
    };

    // Replaces, inside a value that was just member-copied, everything it shares with its source.
    template <class T>
    static void CopyMembers(T& value, CopyMap& copies) {
        if constexpr (serial::IsSharedPtr<T>::value) {
            value = CopyShared(value, copies);
        } else if constexpr (serial::IsVector<T>::value) {
            if constexpr (!std::is_arithmetic_v<typename T::value_type>) {
                for (auto& element : value) {
                    CopyMembers(element, copies);
                }
            }
        } else if constexpr (serial::Record<T>) {
            MemberCopier copier(copies);
            value.Fields(copier);
        }
    }
};

}  // namespace brindlemoor::data
