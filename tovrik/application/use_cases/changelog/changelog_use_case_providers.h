#pragma once

#include "foundation/providers/stream_provider.h"

#include <QStringList>

#include <memory>

namespace tovrik {

class WatchDistinctUserIds;

extern const foundation::Provider<std::shared_ptr<const WatchDistinctUserIds>> watchDistinctUserIdsUseCaseProvider;

extern const foundation::StreamProvider<QStringList> watchDistinctUserIdsCallProvider;

} // namespace tovrik
