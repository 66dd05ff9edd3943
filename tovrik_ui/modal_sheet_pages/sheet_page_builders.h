#pragma once

#include "tovrik_ui/screen/consumer_view.h"

#include <QList>

#include <functional>

namespace tovrik_ui {

// What a sheet page's builders are: functions of the consumer view they run in (its ViewRef gives
// the view as context and watches and reads providers). Each runs in a consumer view of its own,
// so the top bar, the content and the action bar build again independently of each other.
using SheetViewBuilder = std::function<QWidget *(ViewRef &ref)>;
// The scroll segments (or box views) of a page's content, top to bottom.
using SheetSegmentsBuilder = std::function<QList<QWidget *>(ViewRef &ref)>;

// A factory of the view `builder` builds in a consumer view of its own (none without a builder).
inline std::function<QWidget *()> consumerViewOf(const SheetViewBuilder &builder)
{
    if (!builder)
        return {};
    return [builder] { return new ConsumerView(builder); };
}

} // namespace tovrik_ui
