#pragma once

#include <array>
#include <streambuf>

namespace brindlemoor::tools {

// A buffered output stream buffer over a file descriptor that keeps the error of its first failed
// write, so a tool can tell at the end whether its output was written and say why not. After a failed
// write nothing more is written.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int descriptor);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first failed write; 0 while everything has been written.
    int Error() const { return error; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    bool WriteBuffered();

    int descriptor;
    int error = 0;
    std::array<char, 16 * 1024> buffer{};
};

}  // namespace brindlemoor::tools
