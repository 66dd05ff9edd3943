#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/presentation/dialogs/sheets/utils/batch_join.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// The batch operations of the label group actions: one operation per label, all started
// together and joined; the outcome is logged, felt (error vibration, or the success vibration
// and the "confirmation" sound) and, while `feedbackView` is still shown, reported in one flash
// bar ("Operation completed: s succeeded, f failed") over it. Then `done` runs. Each step waits
// on the container's lifetime: nothing more runs once the container has gone.
namespace LabelGroupOperations {

// Moves each label under `parentId` (none: to the top level). A label whose new place the
// hierarchy refuses is not written: it fails with its own error bar naming it.
void moveLabels(foundation::ProviderContainer &container, const QList<Label> &labels, const std::optional<QString> &parentId,
                QPointer<QWidget> feedbackView, std::function<void(BatchCount)> done);

// Deletes each label (the labels below it and the items using it stay as they are).
void deleteLabels(foundation::ProviderContainer &container, const QList<Label> &labels, QPointer<QWidget> feedbackView,
                  std::function<void(BatchCount)> done);

} // namespace LabelGroupOperations

} // namespace tovrik
