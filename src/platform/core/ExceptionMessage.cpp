#include "platform/core/ExceptionMessage.h"

#include <exception>

namespace brindlemoor::core {

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception not derived from std::exception";
    }
}

}  // namespace brindlemoor::core
