#include "tovrik_ui/components/select/entry_tile_list.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/components/select/entry_memory.h"
#include "tovrik_ui/components/select/select_entry_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

#include <QPointer>

namespace tovrik_ui {

namespace {
constexpr int rowGap = 8;

QString keyOf(const FlatSelectItem &item, int index)
{
    return item.second.id.isEmpty() ? QStringLiteral("#%1").arg(index) : item.second.id;
}
} // namespace

LazyColumn *entryTileList(QList<FlatSelectItem> entries, SelectItemTap onTap)
{
    const auto shared = std::make_shared<const QList<FlatSelectItem>>(std::move(entries));
    const auto self = std::make_shared<QPointer<LazyColumn>>();
    const auto build = [shared, self, onTap](int index) -> QWidget * {
        const FlatSelectItem &item = (*shared)[index];
        // Rows are built once the list stands in its view, so the memory is found.
        EntryMemory *memory = EntryMemory::of(self->data());
        const QString key = keyOf(item, index);
        auto *tile = new SelectEntryTile(item.first, item.second, CSurfaceType::elevated, memory->lastSelected(key));
        memory->setSelected(key, item.second.selected);
        if (!memory->hasEntered(key)) {
            tile->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
            memory->markEntered(key);
        }
        tile->setOnTap([onTap, entry = item.second] {
            if (onTap)
                onTap(entry);
        });
        return tile;
    };
    // Measured once: asking the fonts for every one of thousands of rows is what would cost.
    const int plainHeight = SelectEntryTile::estimatedHeight(false);
    const int subtitledHeight = SelectEntryTile::estimatedHeight(true);
    const auto estimate = [shared, plainHeight, subtitledHeight](int index, int) {
        return (*shared)[index].second.subtitle ? subtitledHeight : plainHeight;
    };
    auto *column = new LazyColumn(static_cast<int>(shared->size()), build, estimate, rowGap);
    *self = column;
    column->setObjectName(QStringLiteral("entries"));
    // The rows' shadows reach into the list's padding.
    BoxShadowCaster::letShadowsThrough(column);
    return column;
}

} // namespace tovrik_ui
