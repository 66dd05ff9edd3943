/*
 * Fills a span with kernel random bytes, looping over getrandom and, when that call fails, reading
 * the part still unfilled from /dev/urandom; if both fail, the process aborts.
 */
#include "foundation/secure_random_source.h"

#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace foundation {

namespace {

bool readUrandom(std::span<std::uint8_t> bytes)
{
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-length read counts as failure too, since retrying it could loop forever.
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done == bytes.size();
}

} // namespace

void SecureRandomSource::fillBytes(std::span<std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Bytes already obtained are kept: if 256 of 300 are done, only the last 44 are read
            // here.
            if (readUrandom(bytes.subspan(done)))
                return;
            qFatal("No secure random source is available");
        }
        done += std::size_t(n);
    }
}

} // namespace foundation
