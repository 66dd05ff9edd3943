#include "tovrik/presentation/components/item/edit_item_sheet_body.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/components/item/item_date_time_extra_info_tile.h"
#include "tovrik/presentation/components/item/item_icons.h"
#include "tovrik/presentation/extensions/item_multiple_identification_type_x.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/item_printing_extra_info_tile.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *block(QWidget *content, int index, bool entries)
{
    return new CEntryWrapper(content, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index),
                             CEntryWrapper::defaultDurationMs, entries);
}

QWidget *quickAction(const UiText &caption, const QColor &color, IconData icon, const std::function<void()> &action, int index,
                     const char *name, bool entries)
{
    auto *button = new CColoredIconButtonWithDescription(new CColoredIconButton(CColoredButtonType::big, color, icon),
                                                         caption, action);
    button->setObjectName(QLatin1String(name));
    if (entries)
        button->setEntry(CEntryType::fadeScale, CAnimationConfig::calculateStaggerDelay(index));
    return button;
}

COptionTile *optionRow(const UiText &title, const std::function<void()> &action, const char *name, QWidget *trailing = nullptr)
{
    auto *row = new COptionTile(title, {.titleStyle = COptionTitleStyleType::bold, .trailing = trailing, .onTap = action});
    row->setObjectName(QLatin1String(name));
    return row;
}

QWidget *trailingText(const UiText &text)
{
    return TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
}

QWidget *elevated(QWidget *content)
{
    auto *surface = new CSurface(CSurfaceType::elevated, content);
    return surface;
}

} // namespace

EditItemSheetBody::EditItemSheetBody(const ItemWithLabels &data, Actions a, bool showDivider, bool entries, QWidget *parent)
    : QWidget(parent)
{
    const Item &item = data.item;
    auto *column = Column{}.attachTo(this);

    auto *card = new ItemCard(data, {.surface = CSurfaceType::elevated});
    card->setObjectName(QStringLiteral("itemCard"));
    // Only the card's "Last modified by" line follows the sync switch.
    auto *sync = new ConsumerView([card = QPointer<ItemCard>(card)](ViewRef &ref) -> QWidget * {
        const bool on = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
        if (card)
            card->setSyncEnabled(on);
        return nullptr;
    });
    sync->setFixedHeight(0);
    column->addWidget(sync);
    column->addWidget(block(new CHeroineWrapper(CHeroTags::itemCard(item.id), card), 0, entries));
    column->addSpacing(16);
    if (showDivider) {
        column->addWidget(new CDivider);
        column->addSpacing(16);
    }

    const CustomColorScheme &accents = AppTheme::of(this); // the accents are the same in both schemes
    QWidget *quick = Row{grow(quickAction(localised(&Translations::location), accents.orange, ItemIcons::location, a.onLocation, 0, "location", entries)),
                         grow(quickAction(localised(&Translations::type), accents.green, ItemIcons::type, a.onType, 1, "type", entries)),
                         grow(quickAction(localised(&Translations::delete_), accents.red, ItemIcons::trash, a.onDelete, 2, "delete", entries)),
                         grow(quickAction(localised([](const Translations &t) { return t.tags(2); }), accents.violet, ItemIcons::tag, a.onTags, 3,
                                          "tags", entries))}
                         .spacing(6)
                         .widget();
    column->addWidget(block(quick, 1, entries));
    column->addSpacing(16);

    auto *options = new QWidget;
    auto *optionRows = Column{}.attachTo(options);
    optionRows->addWidget(optionRow(localised(&Translations::expirationDate), a.onExpirationDate, "expirationDate",
                                    new IconGlyph(ItemIcons::calendar, 24, [](const CustomColorScheme &s) { return s.textSecondary; })));
    if (item.instancesType == ItemInstancesType::shared)
        optionRows->addWidget(optionRow(localised(&Translations::count), a.onCount, "count",
                                        trailingText(QStringLiteral("×") + QString::number(item.count))));
    optionRows->addWidget(optionRow(localised(&Translations::rename), a.onRename, "rename"));
    optionRows->addWidget(optionRow(localised(&Translations::changeDescription), a.onDescription, "changeDescription"));
    optionRows->addWidget(optionRow(localised(&Translations::instances), a.onInstances, "instances",
                                    trailingText(localised([type = item.instancesType](const Translations &t) {
                                        return ItemMultipleIdentificationTypeX::title(type, t);
                                    }))));
    optionRows->addWidget(optionRow(localised(&Translations::createMethodDuplicateShort), a.onDuplicate, "duplicate"));
    column->addWidget(block(elevated(options), 2, entries));
    column->addSpacing(16);

    auto *history = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::showItemHistory), a.onHistory);
    history->setObjectName(QStringLiteral("showItemHistory"));
    history->setFullWidth(true);
    column->addWidget(block(history, 3, entries));
    column->addSpacing(16);

    column->addWidget(block(elevated(optionRow(localised(&Translations::printToNiimbot), a.onPrint, "print")), 4, entries));
    column->addSpacing(16);

    auto *info = new QWidget;
    auto *infoRows = Column{}.spacing(16).attachTo(info);
    infoRows->setContentsMargins(16, 16, 16, 16);
    auto *identification = new TextSpanView(
        [code = item.itemId](const CustomColorScheme &s) {
            return TextSpan{{},
                            s.textStyles.regular16Primary(),
                            {TextSpan{localised(&Translations::identification), s.textStyles.bold16Primary(), {}},
                             TextSpan{QStringLiteral(": "), s.textStyles.bold16Primary(), {}},
                             TextSpan{code, std::nullopt, {}}}};
        },
        true);
    infoRows->addWidget(new ItemExtraInfoTile(identification));
    infoRows->addWidget(new ItemDateTimeExtraInfoTile(item.updatedAt, localised(&Translations::updatedAt)));
    if (item.lastCheckinDatetime)
        infoRows->addWidget(new ItemDateTimeExtraInfoTile(*item.lastCheckinDatetime, localised(&Translations::lastCheckinDate)));
    if (item.lastPrintedAt) {
        auto *printing = new ItemPrintingExtraInfoTile(*item.lastPrintedAt, item.lastPrintedCount, item.lastPrintedByUserId);
        printing->setObjectName(QStringLiteral("printing"));
        infoRows->addWidget(printing);
    }
    infoRows->addWidget(new ItemDateTimeExtraInfoTile(item.createdAt, localised(&Translations::created)));
    column->addWidget(block(elevated(info), 5, entries));
}

} // namespace tovrik
