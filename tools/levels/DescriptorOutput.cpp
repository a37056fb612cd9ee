#include "DescriptorOutput.h"

#include <unistd.h>

#include <cerrno>

namespace brindlemoor::tools {

DescriptorOutput::DescriptorOutput(int fileDescriptor) : descriptor(fileDescriptor) {
    setp(buffer.data(), buffer.data() + buffer.size());
}

DescriptorOutput::~DescriptorOutput() {
    WriteBuffered();
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type character) {
    if (!WriteBuffered()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int DescriptorOutput::sync() {
    return WriteBuffered() ? 0 : -1;
}

bool DescriptorOutput::WriteBuffered() {
    const char* next = pbase();
    while (error == 0 && next < pptr()) {
        const ssize_t written = ::write(descriptor, next, static_cast<std::size_t>(pptr() - next));
        if (written > 0) {
            next += written;
        } else if (written == 0) {
            error = EIO;  // a write of some bytes that writes none would be retried forever
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // What could not be written is dropped: the caller learns of it from Error().
    setp(buffer.data(), buffer.data() + buffer.size());
    return error == 0;
}

}  // namespace brindlemoor::tools
