#pragma once

#include <cerrno>
#include <string_view>
#include <utility>

namespace ndis {

// An open file descriptor that is closed when it goes. Close() says whether the closing
// succeeded, which for a file just written is the last word on its bytes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : number(fd) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            number = std::exchange(other.number, -1);
        }
        return *this;
    }
    ~Descriptor();

    int Get() const { return number; }
    bool Valid() const { return number >= 0; }
    // Never tried again after EINTR: the descriptor is gone whatever close answers.
    bool Close();

private:
    int number = -1;
};

// Calls `call` again for as long as a signal interrupts it.
template <typename Call> auto RetryOnInterrupt(Call call)
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) {
            return result;
        }
    }
}

// Writes all of `bytes`, however many pieces the kernel takes them in.
bool WriteAll(int fd, std::string_view bytes);

} // namespace ndis
