/*
 * Builds the history's cards from changelog entries. forEntry picks the card: a deletion gets a
 * ChangelogDeletionCard, the other categories a ChangelogCard. Both constructors collect rows from
 * the small builders in this file and hand the list to setCardBody as their last step. A
 * ChangelogCard shows the printing summary or one ChangelogFieldChange per changed field; a
 * deletion card shows the values the element had and offers to restore it. A set
 * `otherOrganizationId` says the entry belongs to another organisation and changes what viewing
 * printed items and restoring do.
 */
#include "tovrik/presentation/components/history/changelog_card.h"

#include "tovrik/application/services/changelog_x.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/components/history/changelog_category_style.h"
#include "tovrik/presentation/components/history/changelog_restore.h"
#include "tovrik/presentation/components/history/changelog_values.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_and_edit_items_sheet_action.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/domain/filters/items_filter.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A wrapped text with a line through its middle (the old value of a field).
class StruckThroughText final : public TextSpanView {
public:
    using TextSpanView::TextSpanView;

protected:
    // The base class paints the text first, so the lines lie on top. The second painter may open
    // only after that call returns, because a widget can have one active painter at a time.
    void paintEvent(QPaintEvent *event) override
    {
        TextSpanView::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QPen(scheme().red, 1.2));
        const TextBlock &shown = block();
        const int lines = std::max(1, shown.lineCount(width()));
        // Takes the lines as equally high. A text 60 high on 3 lines gives 20 per line, so the
        // strokes lie at 11, 31 and 51, one below each middle.
        const qreal lineHeight = std::max<qreal>(1, shown.heightForWidth(width()) / lines);
        // A single line is struck just as far as its text reaches, capped at the widget's width;
        // wrapped text is struck across the full width, the last line included.
        const qreal lastWidth = lines == 1 ? std::min<qreal>(width(), shown.lineSize().width()) : width();
        for (int line = 0; line < lines; ++line) {
            const qreal y = lineHeight * line + lineHeight / 2 + 1;
            painter.drawLine(QPointF(0, y), QPointF(lastWidth, y));
        }
    }
};

// Without a name the view's object name stays unset. `style` is a function of the colour scheme,
// not a finished style.
TextSpanView *styledText(const UiText &text, TextStyleBuilder style, bool wrap, const QString &name = {})
{
    auto *view = TextSpanView::plain(text, std::move(style), wrap);
    if (!name.isEmpty())
        view->setObjectName(name);
    return view;
}

QWidget *nameRow(IconData icon, const UiText &name, std::optional<QColor> iconColor, const QString &objectName)
{
    IconTextRowStyle style;
    // The fallback colour is looked up in the scheme handed in, so it can follow a theme change; a
    // given colour stays as it is.
    style.iconColor = [iconColor](const CustomColorScheme &s) { return iconColor.value_or(s.textSecondary); };
    style.text = [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); };
    auto *row = new IconTextRow(icon, name, style);
    row->setObjectName(objectName);
    return row;
}

// The icon, the category's title and the date with its relative time.
QWidget *cardHeader(IconData icon, QColor color, const UiText &title, const foundation::DateTime &createdAt)
{
    // The relative part reads the app's clock, so it agrees with the rest of the app (and tests).
    auto *date = new ConsumerView([createdAt](ViewRef &ref) -> QWidget * {
        // The clock is read, not watched, and captured for the text function. The relative time is
        // worked out whenever that text is resolved, from the clock's time at that moment.
        const std::shared_ptr<foundation::Clock> clock = ref.read(clockProvider);
        return styledText(localised([createdAt, clock](const Translations &t) {
                              const QLocale locale = uiLocaleOf(t);
                              return DateTimeRelativeX::prettyPrint(createdAt, locale) + QStringLiteral(" (") +
                                     DateTimeRelativeX::toRelativeTime(createdAt, locale, *clock) + u')';
                          }),
                          [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true, QStringLiteral("cardDate"));
    });
    return Row{aligned(new CColoredIconButton(CColoredButtonType::large, color, icon), Qt::AlignTop),
               grow(Column{styledText(title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, false, QStringLiteral("cardTitle")),
                           date}
                        .spacing(2))}
        .spacing(Spacing::medium)
        .widget();
}

// Who made the change; follows the local-only flag.
QWidget *authorRow(const Changelog &entry)
{
    return new ConsumerView([entry](ViewRef &ref) -> QWidget * {
        // Selecting the one flag keeps changes to other settings from rebuilding the row.
        // Local-only is the opposite of sync being enabled.
        const bool localOnly = !ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
        auto *icon = new CColoredIconButton(CColoredButtonType::small, {}, screen_icons::user);
        icon->setBackgroundFromScheme([](const CustomColorScheme &s) { return s.green; });
        return Row{icon, grow(styledText(changelog_values::author(entry, localOnly), [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); },
                                         false, QStringLiteral("author")))}
            .spacing(Spacing::small)
            .widget();
    });
}

// Takes the finished list, so rows must be added before this call.
void setCardBody(CSurface *card, QList<LayoutItem> parts)
{
    card->setChild(Column(std::move(parts)).spacing(Spacing::medium).margins(Spacing::large).widget());
}

// Pushes the printed items onto the open sheet to choose from and edit (another organisation's
// listed from it, to view); closing the pages it opens comes back to the history.
void showPrintedItems(QWidget *view, const QStringList &ids, const UiText &printedText, const std::optional<QString> &otherOrganizationId)
{
    // `view` is null when the card was destroyed before the press arrived. A card outside a paged
    // sheet has nowhere to push to, so nothing happens then either.
    PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr;
    if (!sheet)
        return;
    // The closing callback can run after the sheet itself is gone, hence the weak pointer.
    const QPointer<PagedModalSheet> guard(sheet);
    // Must be noted before the push, while the history is still the top page. The sheet needs at
    // least one page here, as last() on an empty list is not allowed.
    const std::optional<QString> historyPage = sheet->pageIds().last();
    // The context entry takes finished strings, so its texts are resolved once here, in the
    // language of this moment.
    const TextTable texts = AppTheme::find(view)->texts();
    ItemsFilter filter;
    filter.ids = ids;
    SelectAndEditItemsSheetAction(view, QStringLiteral("View printed items"), filter, {}, true,
                                  QList<FilterContextEntry>{{localised(&Translations::changelogPrinting).resolve(texts), printedText.resolve(texts)}},
                                  otherOrganizationId)
        .push([guard, historyPage] {
            if (!guard)
                return;
            // Drops the pages above the history in one go, however many were opened. If the
            // history page has no id, or removeAbove reports failure, just the top page is popped.
            if (!historyPage || !guard->removeAbove(*historyPage))
                guard->popPage();
        });
}

// Returns the rows for ChangelogCard to append. Everything comes from the new side of the change,
// as printing has no old values to compare with.
QList<LayoutItem> printingContent(const Changelog &entry, QWidget *card, const std::optional<QString> &otherOrganizationId)
{
    // The number of labels and the number of items are counted apart: three items with two labels
    // each give a total of 6 and 3 items.
    const qint64 total = changelog_values::newWholeNumber(entry, "totalLabels");
    const QString labelSize = changelog_values::newValue(entry, "labelSize").value_or(QString());
    const QStringList printed = changelog_values::printedItemIds(entry);
    const qint64 items = printed.size();
    const UiText printedText = localised([total, items](const Translations &t) { return t.changelogPrintedLabels(double(total), items); });
    QList<LayoutItem> content{
        styledText(printedText, [](const CustomColorScheme &s) { return s.textStyles.bold14Primary(); }, true, QStringLiteral("printedLabels"))};
    if (!labelSize.isEmpty())
        content << nameRow(screen_icons::ruler, labelSize, std::nullopt, QStringLiteral("labelSize"));
    // An entry without item ids has nothing to open, so it gets no button.
    if (!printed.isEmpty()) {
        // The button's callback holds the card weakly; once the card is gone it passes null, and
        // showPrintedItems returns at once.
        const QPointer<QWidget> guard(card);
        auto *button = new CSmallOutlinedButton(localised(&Translations::viewPrintedItems),
                                                [guard, printed, printedText, otherOrganizationId] {
                                                    showPrintedItems(guard, printed, printedText, otherOrganizationId);
                                                },
                                                false, CIcons::package);
        button->setObjectName(QStringLiteral("viewPrintedItems"));
        content << aligned(button, Qt::AlignLeft);
    }
    return content;
}

QWidget *detailRow(IconData icon, const UiText &caption, const QString &value, const QString &name)
{
    IconTextRowStyle style;
    style.iconColor = [](const CustomColorScheme &s) { return s.textSecondary; };
    style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); };
    style.iconSize = 18;
    // The caption is resolved inside the read function, so it follows the text table it is given,
    // while `value` is fixed text from the entry.
    auto *row = new IconTextRow(icon, UiText(UiText::Read([caption, value](const TextTable &t) { return caption.resolve(t) + QStringLiteral(": ") + value; })), style);
    row->setObjectName(name);
    return row;
}

} // namespace

// Shows one field as up to three lines: its name, the old value struck through in red, and the new
// value in green. Which lines appear depends on the two optionals. An old "3" and a new "5" show
// both, with an arrow before the "5"; a value that was added shows just the green text, and one
// that was cleared just the struck one.
ChangelogFieldChange::ChangelogFieldChange(const UiText &fieldName, const std::optional<UiText> &oldValue, const std::optional<UiText> &newValue,
                                           QWidget *parent)
    : QWidget(parent)
{
    auto *name = styledText(fieldName, [](const CustomColorScheme &s) { return s.textStyles.bold14Primary(); }, false, QStringLiteral("fieldName"));
    // Stays null when there is no old value; the Column below gets the pointer either way, and the
    // same holds for `shown`.
    QWidget *old = nullptr;
    if (oldValue) {
        old = new StruckThroughText([text = *oldValue](const CustomColorScheme &s) {
            return TextSpan{text, s.textStyles.regular14Primary().copyWith(s.red), {}};
        }, true);
        old->setObjectName(QStringLiteral("oldValue"));
    }
    QWidget *shown = nullptr;
    if (newValue) {
        IconTextRowStyle style;
        style.iconSize = 16;
        style.iconColor = [](const CustomColorScheme &s) { return s.green; };
        style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Primary().copyWith(s.green); };
        style.alignTop = true;
        // The arrow stands for the step from old to new, so it is left out when there is no old
        // value. Both forms use the same green text style and the same object name.
        if (oldValue) {
            shown = new IconTextRow(screen_icons::arrowRight, *newValue, style);
        } else {
            shown = styledText(*newValue, style.text, true);
        }
        shown->setObjectName(QStringLiteral("newValue"));
    }
    Column{name, old, shown}.spacing(4).attachTo(this);
}

// Decides by the primary category, the same one ChangelogCard uses for its look, so create cards
// through here: the plain card has no restore button.
QWidget *ChangelogCard::forEntry(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId, QWidget *parent)
{
    if (ChangelogX::primaryCategory(entry.changelog) == ChangelogChangeCategory::deletion)
        return new ChangelogDeletionCard(entry, std::move(otherOrganizationId), parent);
    return new ChangelogCard(entry, std::move(otherOrganizationId), parent);
}

ChangelogCard::ChangelogCard(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId, QWidget *parent)
    : CSurface(CSurfaceType::card, nullptr, parent)
{
    setObjectName(QStringLiteral("changelogCard"));
    const ChangelogChangeCategory category = ChangelogX::primaryCategory(entry.changelog);
    // The style is picked with the scheme at construction, so the header's colour is fixed for the
    // card's life.
    const ChangelogCategoryStyle look = changelogCategoryStyle(category, AppTheme::of(this));
    QList<LayoutItem> parts{cardHeader(look.cardIcon, look.cardColor, look.title, entry.changelog.createdAt)};
    // Either name may be missing, and its row is then left out.
    if (entry.itemName)
        parts << nameRow(CIcons::package, *entry.itemName, std::nullopt, QStringLiteral("itemName"));
    if (entry.labelName)
        parts << nameRow(CIcons::tag, *entry.labelName, std::nullopt, QStringLiteral("labelName"));
    // Printing data are totals and item ids, which would read badly as old and new values, so this
    // category gets its own content.
    if (category == ChangelogChangeCategory::printing) {
        parts << printingContent(entry.changelog, this, otherOrganizationId);
    } else {
        const ChangeData &data = entry.changelog.data;
        // The rows follow the order of keys(). A side for which displayValue returns nothing makes
        // the change show as added or cleared.
        for (const QString &field : data.keys()) {
            const ChangeValue change = data.value(field);
            parts << new ChangelogFieldChange(changelog_values::fieldName(field), changelog_values::displayValue(field, change.oldValue, entry),
                                              changelog_values::displayValue(field, change.newValue, entry));
        }
    }
    parts << new CDivider << authorRow(entry.changelog);
    setCardBody(this, std::move(parts));
}

// The element no longer exists, so its details come from the old side of the change and from the
// related old labels stored with the entry.
ChangelogDeletionCard::ChangelogDeletionCard(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId, QWidget *parent)
    : CSurface(CSurfaceType::card, nullptr, parent)
{
    setObjectName(QStringLiteral("deletionCard"));
    const Changelog &log = entry.changelog;
    const bool isItem = log.elementType == ChangelogElementType::item;
    const QColor red = AppTheme::of(this).red;
    // The name row shows even when the old name is missing, then with an empty text; the detail
    // rows below are dropped instead.
    QList<LayoutItem> parts{cardHeader(screen_icons::trash, red, localised(&Translations::changelogCategoryDeletion), log.createdAt),
                            nameRow(isItem ? CIcons::package : CIcons::tag, changelog_values::oldValue(log, "name").value_or(QString()), red,
                                    QStringLiteral("deletedName"))};

    using T = Translations;
    // Adds a row when there is a value. The caption comes as a pointer to the translation method,
    // so it is resolved later by `localised` and not fixed in the present language.
    const auto add = [&parts](IconData icon, QString (T::*caption)() const, const std::optional<QString> &value, const char *name) {
        if (value)
            parts << detailRow(icon, localised(caption), *value, QString::fromLatin1(name));
    };
    if (isItem) {
        add(CIcons::mapPin, &T::changelogFieldLocation, entry.oldLocation ? std::optional<QString>(entry.oldLocation->name) : std::nullopt, "locationRow");
        add(CIcons::tag, &T::changelogFieldType, entry.oldType ? std::optional<QString>(entry.oldType->name) : std::nullopt, "typeRow");
        add(screen_icons::plusMinus, &T::changelogFieldCount, changelog_values::oldValue(log, "count"), "countRow");
        add(screen_icons::calendar, &T::changelogFieldExpiration, changelog_values::deletionExpiration(log), "expirationRow");
        // An empty tag list counts like a missing one; otherwise `add` would get an empty but
        // present text and show a bare caption.
        if (entry.oldTags && !entry.oldTags->isEmpty()) {
            QStringList names;
            for (const Label &tag : *entry.oldTags)
                names.append(tag.name);
            add(screen_icons::tagSimple, &T::changelogFieldTags, names.join(QStringLiteral(", ")), "tagsRow");
        }
    } else {
        // A label's type is read straight from the old value, unlike an item's type, which is a
        // label of its own and shows by that label's name.
        add(CIcons::tag, &T::changelogFieldType, changelog_values::oldValue(log, "type"), "typeRow");
        add(screen_icons::treeStructure, &T::changelogFieldParent, entry.oldParentLabel ? std::optional<QString>(entry.oldParentLabel->name) : std::nullopt, "parentRow");
    }
    parts << new CDivider;

    // Watching the creation form keeps it alive while a deletion card shows, so a restore fills
    // the form the create-items screen then opens with. The form creates in the current
    // organisation: another organisation's deletion is restored there after switching to it.
    auto *footer = new ConsumerView([entry, otherOrganizationId](ViewRef &ref) -> QWidget * {
        ref.watch(itemCreationStateProvider);
        // The press handler outlives this builder call, so it holds the view and the button weakly
        // and does nothing once either is gone.
        const QPointer<QWidget> view = ref.view();
        auto *restore = new CButton(CButtonType::secondary, CButtonSize::medium, localised(&Translations::restoreToCreation));
        restore->setOnPressed([view, pressed = QPointer<CButton>(restore), entry, otherOrganizationId] {
            if (!view || !pressed)
                return;
            // For another organisation the press shows the hint alone; restoreDeletedEntry is not
            // called and the creation form stays as it was.
            if (otherOrganizationId)
                CFlashBarExtension::showCInfoBar(view, localised(&Translations::restoreInOtherOrganization));
            else
                tovrik_ui::run(pressed.data(), foundation::Task<foundation::Unit>([view, entry] { return restoreDeletedEntry(view, entry); }));
        });
        restore->setIcon(screen_icons::arrowCounterClockwise);
        restore->setObjectName(QStringLiteral("restore"));
        // The author shares this line with the restore button, so this card adds no author row of
        // its own as ChangelogCard does.
        return Row{grow(authorRow(entry.changelog)), restore}.spacing(Spacing::small).widget();
    });
    parts << footer;
    setCardBody(this, std::move(parts));
}

} // namespace tovrik
