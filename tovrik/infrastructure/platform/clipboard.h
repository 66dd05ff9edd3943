#pragma once

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// The platform's clipboard, for text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QFuture<void> setText(const QString &text) = 0;
    // None when the clipboard holds no text.
    virtual QFuture<std::optional<QString>> getText() = 0;
};

using ClipboardPtr = std::shared_ptr<Clipboard>;

} // namespace tovrik
