#pragma once

#include <QStringList>

class QWidget;

namespace tovrik {

// The subtitles of the item selection and group pages.
namespace ItemSheetSubtitles {

// "Actions for A, B, C and D at once" (from five names: the first four and "and +n more").
QWidget *namesAtOnce(const QStringList &names);

} // namespace ItemSheetSubtitles

} // namespace tovrik
