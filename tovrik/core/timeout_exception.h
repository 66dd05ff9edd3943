#pragma once

#include <QString>

#include <chrono>
#include <stdexcept>

namespace tovrik {

// Work that did not finish within its time limit.
class TimeoutException : public std::runtime_error {
public:
    TimeoutException(const QString &message, std::chrono::milliseconds duration)
        : std::runtime_error(message.toStdString()), m_duration(duration)
    {
    }
    std::chrono::milliseconds duration() const { return m_duration; }

private:
    std::chrono::milliseconds m_duration;
};

} // namespace tovrik
