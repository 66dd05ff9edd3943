#include "tovrik_ui/components/select/entry_tile_list.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/select/entry_memory.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/box_shadow_caster.h"

#include <QPointer>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int rowGap = 8;

QString keyOf(const FlatSelectItem &item, int index)
{
    return item.second.id.isEmpty() ? QStringLiteral("#%1").arg(index) : item.second.id;
}

// The height of a tile whose title (and subtitle, when it has one) fit on one line each: the
// tile's border and padding (2 and 12 above and below) around the taller of its icon square and
// its texts. Rows not built yet count with it; built rows settle at their own height.
int estimatedHeight(bool withSubtitle)
{
    const qreal square = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
    const qreal title = AppTextStyles::bold16().metrics().height();
    const qreal subtitle = withSubtitle ? AppTextStyles::regular14().metrics().height() : 0;
    return static_cast<int>(std::ceil(2 * (2 + 12) + std::max(square, title + subtitle)));
}
} // namespace

CIconTile *entryTile(int depth, const CBottomSheetSelectItem &entry, std::optional<bool> wasSelected, SelectItemTap onTap)
{
    CIconTile::Options options;
    options.subtitle = entry.subtitle.value_or(UiText());
    options.activeIconBackgroundColor = entry.activeIconBackgroundColor; // none: the square keeps its colour
    const bool shownSelected = wasSelected.value_or(entry.selected);
    options.selected = shownSelected;
    options.depth = depth;
    options.surfaceType = CSurfaceType::elevated;
    options.onTap = [onTap = std::move(onTap), entry] {
        if (onTap)
            onTap(entry);
    };
    auto *tile = new CIconTile(entry.title, entry.icon, entry.iconBackgroundColor, std::move(options));
    if (shownSelected != entry.selected) {
        // The checkmark turns from how the entry was shown once the row stands in its view.
        QMetaObject::invokeMethod(tile, [tile, selected = entry.selected] { tile->setSelected(selected); }, Qt::QueuedConnection);
    }
    return tile;
}

LazyColumn *entryTileList(QList<FlatSelectItem> entries, SelectItemTap onTap)
{
    const auto shared = std::make_shared<const QList<FlatSelectItem>>(std::move(entries));
    const auto self = std::make_shared<QPointer<LazyColumn>>();
    const auto build = [shared, self, onTap](int index) -> QWidget * {
        const FlatSelectItem &item = (*shared)[index];
        // Rows are built once the list stands in its view, so the memory is found.
        EntryMemory *memory = EntryMemory::of(self->data());
        const QString key = keyOf(item, index);
        CIconTile *tile = entryTile(item.first, item.second, memory->lastSelected(key), onTap);
        memory->setSelected(key, item.second.selected);
        if (!memory->hasEntered(key)) {
            tile->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
            memory->markEntered(key);
        }
        return tile;
    };
    // Measured once: asking the fonts for every one of thousands of rows is what would cost.
    const int plainHeight = estimatedHeight(false);
    const int subtitledHeight = estimatedHeight(true);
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

LazyColumn *windowedEntryTileList(int count, EntryAt entryAt, SelectItemTap onTap)
{
    const auto self = std::make_shared<QPointer<LazyColumn>>();
    const int subtitledHeight = estimatedHeight(true);
    const auto build = [entryAt, self, onTap, subtitledHeight](int index) -> QWidget * {
        const std::optional<CBottomSheetSelectItem> entry = entryAt(index);
        if (!entry) {
            auto *place = new QWidget;
            place->setFixedHeight(subtitledHeight);
            return place;
        }
        EntryMemory *memory = EntryMemory::of(self->data());
        const QString key = keyOf({0, *entry}, index);
        CIconTile *tile = entryTile(0, *entry, memory->lastSelected(key), onTap);
        memory->setSelected(key, entry->selected);
        if (!memory->hasEntered(key)) {
            tile->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
            memory->markEntered(key);
        }
        return tile;
    };
    auto *column = new LazyColumn(count, build, [subtitledHeight](int, int) { return subtitledHeight; }, rowGap);
    *self = column;
    column->setObjectName(QStringLiteral("entries"));
    BoxShadowCaster::letShadowsThrough(column);
    return column;
}

} // namespace tovrik_ui
