#pragma once

#include <cerrno>
#include <string_view>
#include <unistd.h>

// Writes every byte, going on after a short write or an interrupted one; false when the
// descriptor takes no more.
inline bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
