#include "platform/FileRead.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open regular file, closed when it goes. O_NONBLOCK keeps the open of a FIFO from waiting
// for a writer; the type is then checked on what was really opened.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& file)
        : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
    {
        struct stat info {};
        if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RegularFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Up to `size` bytes; 0 at the end; -1 on an error.
    ssize_t read(char* into, std::size_t size) const
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, into, size);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

private:
    int m_fd;
};

} // namespace

std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t limit)
{
    const RegularFile in(file);
    if (!in.isOpen())
        return std::nullopt;
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = in.read(bytes.data() + got, limit - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t limit)
{
    const RegularFile in(file);
    if (!in.isOpen())
        return std::nullopt;
    std::string bytes;
    std::array<char, 64 * 1024> block{};
    for (;;) {
        const ssize_t n = in.read(block.data(), block.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        const auto got = static_cast<std::size_t>(n);
        if (bytes.size() + got > limit)
            return std::nullopt;
        bytes.append(block.data(), got);
    }
}
