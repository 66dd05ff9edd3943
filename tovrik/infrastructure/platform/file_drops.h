#pragma once

#include "foundation/stream.h"

#include <QPointF>
#include <QStringList>

#include <memory>

namespace tovrik {

// One step of files dragged over the application's window, at a position in its logical pixels.
struct FileDropEvent {
    enum class Kind { entered, updated, exited, dropped };

    Kind kind = Kind::entered;
    QPointF position;
    // The dropped files' local paths (dropped only).
    QStringList paths;

    friend bool operator==(const FileDropEvent &, const FileDropEvent &) = default;
};

// Files dragged from the desktop onto the application's window.
class FileDrops {
public:
    virtual ~FileDrops() = default;
    virtual foundation::Stream<FileDropEvent> events() = 0;
};

using FileDropsPtr = std::shared_ptr<FileDrops>;

} // namespace tovrik
