#pragma once

#include <unistd.h>

// A POSIX file descriptor that is closed when it goes; -1 holds none.
class Descriptor
{
public:
    explicit Descriptor(int Fd) : Fd(Fd) {}
    ~Descriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    const int Fd;
};
