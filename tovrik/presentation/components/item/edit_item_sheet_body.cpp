/*
 * Assembles the body of an item's sheet: its card, a row of quick actions, a list of options, a
 * history button, a print row and a block of facts. Everything is built once in the constructor
 * from the given item, and each tap is handed straight to the matching caller-supplied action. The
 * one part that follows a setting afterwards is the card, which a zero-height reactive view
 * informs of the sync switch. Small helpers give the sections their shared look and staggered
 * entry.
 */
#include "tovrik/presentation/components/item/edit_item_sheet_body.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/components/item/item_date_time_extra_info_tile.h"
#include "tovrik/presentation/extensions/item_multiple_identification_type_x.h"
#include "tovrik/presentation/icons/screen_icons.h"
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
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The index sets how long the section waits before fading up, so sections numbered from the top
// appear one after another. The flag is passed on to the wrapper, which is created either way.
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
    // Without entries the button is given no entry animation at all. The index here counts within
    // the row of quick actions, apart from the numbering of the sections.
    if (entries)
        button->setEntry(CEntryType::fadeScale, CAnimationConfig::calculateStaggerDelay(index));
    return button;
}

// The trailing widget is optional; rows that only start an action, such as renaming, leave it
// null.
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
    // This is a reference into the constructor's argument, so the text functions below that may
    // run later capture copies of the fields they need, not the item.
    const Item &item = data.item;

    auto *card = new ItemCard(data, {.surface = CSurfaceType::elevated});
    card->setObjectName(QStringLiteral("itemCard"));
    // Only the card's "Last modified by" line follows the sync switch.
    auto *sync = new ConsumerView([card = QPointer<ItemCard>(card)](ViewRef &ref) -> QWidget * {
        // Selecting the single field means that changes to other local settings don't run this
        // again. The view is used only for its effect on the card and shows nothing itself, hence
        // the null result.
        const bool on = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
        // The view doesn't own the card, so the guarded pointer makes a run after the card's
        // deletion do nothing.
        if (card)
            card->setSyncEnabled(on);
        return nullptr;
    });
    // The view has to be in the layout to belong to this body, but at zero height it takes no room
    // above the card.
    sync->setFixedHeight(0);

    const CustomColorScheme &accents = AppTheme::of(this); // the accents are the same in both schemes
    // All four buttons are wrapped to grow, so they share the sheet's width; their indexes 0 to 3
    // make them appear from left to right.
    QWidget *quick = Row{grow(quickAction(localised(&Translations::location), accents.orange, CIcons::mapPin, a.onLocation, 0, "location", entries)),
                         grow(quickAction(localised(&Translations::type), accents.green, screen_icons::stack, a.onType, 1, "type", entries)),
                         grow(quickAction(localised(&Translations::delete_), accents.red, screen_icons::trash, a.onDelete, 2, "delete", entries)),
                         grow(quickAction(localised([](const Translations &t) { return t.tags(2); }), accents.violet, CIcons::tag, a.onTags, 3,
                                          "tags", entries))}
                         .spacing(6)
                         .widget();

    // The count row is there only for items with shared instances, where a count of 5 shows as
    // "×5"; for other kinds a null stands in its place. The instances row captures the type by
    // value, so its title can be produced again for other translations.
    QWidget *options = Column{optionRow(localised(&Translations::expirationDate), a.onExpirationDate, "expirationDate",
                                        new IconGlyph(screen_icons::calendar, 24, [](const CustomColorScheme &s) { return s.textSecondary; })),
                              item.instancesType == ItemInstancesType::shared
                                  ? optionRow(localised(&Translations::count), a.onCount, "count",
                                              trailingText(QStringLiteral("×") + QString::number(item.count)))
                                  : nullptr,
                              optionRow(localised(&Translations::rename), a.onRename, "rename"),
                              optionRow(localised(&Translations::changeDescription), a.onDescription, "changeDescription"),
                              optionRow(localised(&Translations::instances), a.onInstances, "instances",
                                        trailingText(localised([type = item.instancesType](const Translations &t) {
                                            return ItemMultipleIdentificationTypeX::title(type, t);
                                        }))),
                              optionRow(localised(&Translations::createMethodDuplicateShort), a.onDuplicate, "duplicate")}
                           .widget();

    auto *history = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::showItemHistory), a.onHistory);
    history->setObjectName(QStringLiteral("showItemHistory"));
    // Buttons in a column would otherwise be free to keep their natural width; this one spans the
    // sheet like the surfaces around it.
    history->setFullWidth(true);

    // The outer style is regular and applies to the code, which names no style of its own; the
    // caption and colon are set in bold. The code is copied into the function because the text is
    // built from a colour scheme after the item may be gone.
    auto *identification = new TextSpanView(
        [code = item.itemId](const CustomColorScheme &s) {
            return TextSpan{{},
                            s.textStyles.regular16Primary(),
                            {TextSpan{localised(&Translations::identification), s.textStyles.bold16Primary(), {}},
                             TextSpan{QStringLiteral(": "), s.textStyles.bold16Primary(), {}},
                             TextSpan{code, std::nullopt, {}}}};
        },
        true);
    // Stays null for an item without a print time, and the column of facts below is then given a
    // null in that place.
    ItemPrintingExtraInfoTile *printing = nullptr;
    if (item.lastPrintedAt) {
        printing = new ItemPrintingExtraInfoTile(*item.lastPrintedAt, item.lastPrintedCount, item.lastPrintedByUserId);
        printing->setObjectName(QStringLiteral("printing"));
    }
    // The last check-in and last printing appear only when the item has them, between the update
    // and creation times, which are always shown. A new optional fact can follow the same pattern
    // of passing null when its value is missing.
    QWidget *info = Column{new ItemExtraInfoTile(identification),
                           new ItemDateTimeExtraInfoTile(item.updatedAt, localised(&Translations::updatedAt)),
                           item.lastCheckinDatetime ? new ItemDateTimeExtraInfoTile(*item.lastCheckinDatetime, localised(&Translations::lastCheckinDate))
                                                    : nullptr,
                           printing,
                           new ItemDateTimeExtraInfoTile(item.createdAt, localised(&Translations::created))}
                        .spacing(Spacing::large)
                        .margins(Spacing::large)
                        .widget();

    // The section indexes run from 0 to 5 from top to bottom and set the order of appearance, so a
    // section added in between means renumbering those after it. The divider brings its own gap:
    // without it both are left out, and a single large gap remains between the card and the quick
    // actions.
    Column{sync,
           block(new CHeroineWrapper(CHeroTags::itemCard(item.id), card), 0, entries),
           gap(Spacing::large),
           showDivider ? new CDivider : nullptr,
           showDivider ? gap(Spacing::large) : nullptr,
           block(quick, 1, entries),
           gap(Spacing::large),
           block(elevated(options), 2, entries),
           gap(Spacing::large),
           block(history, 3, entries),
           gap(Spacing::large),
           block(elevated(optionRow(localised(&Translations::printToNiimbot), a.onPrint, "print")), 4, entries),
           gap(Spacing::large),
           block(elevated(info), 5, entries)}
        .attachTo(this);
}

} // namespace tovrik
