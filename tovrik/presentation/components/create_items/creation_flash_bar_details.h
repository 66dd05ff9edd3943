#pragma once

#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <optional>

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// What new items got, for the success bar: "Count" when above 1, then the names of the location,
// the type and the tags (sorted by name, joined by ", "), each only when it exists. Labels that
// cannot be read are left out.
QFuture<QList<tovrik_ui::CFlashBarDetail>> buildCreationFlashBarDetails(foundation::ProviderContainer &container, qint64 count,
                                                                        const std::optional<QString> &locationId,
                                                                        const QStringList &tagIds, const std::optional<QString> &typeId);

} // namespace tovrik
