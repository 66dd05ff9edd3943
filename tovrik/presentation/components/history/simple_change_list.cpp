/*
 * Shows recent changelog entries as tappable one-line rows inside a card that keeps itself up to
 * date. The list widget holds one reactive view whose builder turns the watched history into an
 * error text, a spinner, a dash or a scrolling column of tiles. For each entry the list first
 * works out a tap operation from its own callbacks, then gives it to the tile, which builds its
 * sentence and time from the entry. A timer, started the first time the list is shown, rebuilds
 * that view so that the relative times are worked out again.
 */
#include "tovrik/presentation/components/history/simple_change_list.h"

#include "tovrik/application/services/changelog_x.h"
#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/history/changelog_category_style.h"
#include "tovrik/presentation/components/history/changelog_values.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/extensions/failure_text.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/core/c_scrollable_surface.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/clock.h"

#include <QMouseEvent>
#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Taps anywhere on a row run its operation.
class SimpleChangeTapFilter final : public QObject {
public:
    // The row is the filter's parent, so Qt deletes the filter together with the row and no
    // pointer to it has to be kept.
    SimpleChangeTapFilter(QWidget *row, std::function<void()> onTap) : QObject(row), m_onTap(std::move(onTap)) { row->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the release of the left button counts as a tap, and it is consumed. Other events
        // return false and reach the row as usual, so painting, layout and hovering are untouched.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_onTap) {
            m_onTap();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// A card at least 100 high with `content` centred in its height.
QWidget *simpleListCard(QWidget *content, Qt::Alignment horizontal = {})
{
    // The equal stretches above and below keep the content centred when the card grows beyond its
    // minimum height.
    auto *card = new CSurface(CSurfaceType::card, Column{stretch(), aligned(content, horizontal), stretch()}.widget());
    card->setMinimumHeight(100);
    return card;
}

QWidget *simpleListMessage(const UiText &text, const QString &name)
{
    auto *label = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(name);
    return simpleListCard(label);
}

} // namespace

UiText SimpleChangeTile::contextText(const ChangelogWithRelatedData &entry)
{
    // Printing is tested before the names, so a printing entry is described by its kind and count
    // even if it also carries an item or label name.
    if (ChangelogX::primaryCategory(entry.changelog) == ChangelogChangeCategory::printing) {
        // Only the value "table" selects the table caption; any other value reads as label
        // printing. With "table" and three printed ids the text is the table caption, " - " and
        // the item count text for 3.
        const bool table = changelog_values::newValue(entry.changelog, "printMode") == QStringLiteral("table");
        const auto count = changelog_values::printedItemIds(entry.changelog).size();
        // The two plain values are captured rather than the entry, so the text can be produced
        // later, for whichever translations it is given, without the entry still existing.
        return localised([table, count](const Translations &t) {
            return (table ? t.changelogPrintingTable() : t.changelogPrintingLabels()) + QStringLiteral(" - ") + t.itemsCount(double(count));
        });
    }
    // An entry with both names shows the item's, in line with the tap handler, which also looks at
    // the item before the label.
    if (entry.itemName)
        return *entry.itemName;
    if (entry.labelName)
        return *entry.labelName;
    return QStringLiteral("-");
}

SimpleChangeTile::SimpleChangeTile(const ChangelogWithRelatedData &entry, std::function<void()> onTap, std::shared_ptr<foundation::Clock> clock,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("simpleChangeTile"));
    const ChangelogCategoryStyle look = changelogCategoryStyle(ChangelogX::primaryCategory(entry.changelog), AppTheme::of(this));
    // An empty user name counts as missing and falls through to the displayed id; the translated
    // "unknown user" text appears only when that is absent too.
    const UiText who = entry.userName && !entry.userName->isEmpty() ? UiText(*entry.userName)
                       : entry.userIdDisplay ? UiText(*entry.userIdDisplay)
                                             : localised(&Translations::unknownUser);
    const UiText object = contextText(entry);
    auto *icon = new CColoredIconButton(CColoredButtonType::small, look.listColor, look.listIcon.inStyle(CIconStyle::bold));
    // Who and object use the outer bold style, as they name none of their own; only the verb is
    // set in the regular secondary style. The texts are captured by value because the builder runs
    // with a colour scheme after the constructor's locals may be gone.
    auto *sentence = new TextSpanView([who, verb = look.verb, object](const CustomColorScheme &s) {
        return TextSpan{QString(), s.textStyles.bold14Primary(),
                        {TextSpan{who, std::nullopt, {}}, TextSpan{QStringLiteral(" "), std::nullopt, {}},
                         TextSpan{verb, s.textStyles.regular14Secondary(), {}}, TextSpan{QStringLiteral(" "), std::nullopt, {}},
                         TextSpan{object, std::nullopt, {}}}};
    });
    sentence->setObjectName(QStringLiteral("sentence"));
    const foundation::DateTime at = entry.changelog.createdAt;
    // The clock is dereferenced whenever the text is produced, so it must not be null. Capturing
    // the shared pointer keeps it alive for as long as this text can be asked for.
    auto *when = TextSpanView::plain(localised([at, clock](const Translations &t) { return DateTimeRelativeX::toRelativeTime(at, uiLocaleOf(t), *clock); }),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
    when->setObjectName(QStringLiteral("when"));
    // A fixed horizontal policy holds the time at its hinted width, leaving the rest of the row to
    // the growing sentence.
    when->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Row{icon, grow(sentence), when}.spacing(Spacing::small).margins(Spacing::small, 4, Spacing::small, 4).attachTo(this);
    m_when = when;
    // Without an operation the row gets neither the hand cursor nor the filter, so it doesn't look
    // or act tappable.
    if (onTap) {
        setCursor(Qt::PointingHandCursor);
        new SimpleChangeTapFilter(this, std::move(onTap));
    }
}

void SimpleChangeTile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The row was measured before it joined the themed tree, when its time had no text yet: the
    // time takes its width now, or the sentence keeps all of it.
    m_when->updateGeometry();
}

// Decides in the order printing, label, item. A printing entry with no callback yields no
// operation at all, while the other kinds yield one that checks its callback at the moment of the
// tap. The callbacks and ids are copied into the operation, so it doesn't depend on the list or
// the entry.
std::function<void()> SimpleChangeList::tapHandler(const ChangelogWithRelatedData &entry, const SimpleChangeListCallbacks &c)
{
    if (ChangelogX::primaryCategory(entry.changelog) == ChangelogChangeCategory::printing)
        return c.onPrintingTap ? std::function<void()>([c, entry] { c.onPrintingTap(entry); }) : nullptr;
    // The label is considered only when there is no item id; an entry with neither id has nowhere
    // to go and gets no operation.
    if (!entry.itemId) {
        if (!entry.labelId)
            return nullptr;
        const QString id = *entry.labelId;
        // Opening a label needs its type, so a label that lacks either its name or its type is
        // handled as deleted and passes on only its id.
        if (!entry.labelName || !entry.elementLabelType)
            return [c, id] { if (c.onDeletedLabelTap) c.onDeletedLabelTap(id); };
        const LabelType type = *entry.elementLabelType;
        return [c, id, type] { if (c.onLabelTap) c.onLabelTap(id, type); };
    }
    const QString id = *entry.itemId;
    // An item deleted since may still carry its old name: only a found item opens.
    if (!entry.itemName || !entry.itemFound || entry.changelog.modificationType == ChangelogModificationType::delete_)
        return [c, id] { if (c.onDeletedItemTap) c.onDeletedItemTap(id); };
    return [c, id] { if (c.onItemTap) c.onItemTap(id); };
}

SimpleChangeList::SimpleChangeList(SimpleChangeListCallbacks callbacks, int maxHeight, QWidget *parent)
    : QWidget(parent), m_callbacks(std::move(callbacks)), m_maxHeight(maxHeight)
{
    setObjectName(QStringLiteral("simpleChangeList"));
    auto *view = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto history = ref.watch(watchOrganizationChangelogCallProvider(OrganizationChangelogQuery{.limit = limit}));
        // The error is tested before the missing value, so a failed load shows its message instead
        // of an endless spinner.
        if (history.hasError())
            return simpleListMessage(failureText(history.failure()), QStringLiteral("listError"));
        if (!history.hasValue()) {
            auto *spinner = new ProgressSpinner(20);
            spinner->setObjectName(QStringLiteral("listLoading"));
            return simpleListCard(spinner, Qt::AlignHCenter);
        }
        const auto &entries = history.requireValue();
        if (entries.isEmpty())
            return simpleListMessage(QStringLiteral("-"), QStringLiteral("emptyList"));
        const std::shared_ptr<foundation::Clock> clock = ref.read(clockProvider);
        QList<LayoutItem> tiles;
        for (const auto &entry : entries)
            tiles << new SimpleChangeTile(entry, tapHandler(entry, m_callbacks), clock);
        QWidget *rows = Column(tiles).spacing(4).margins(0, 4, 0, 4).widget();
        auto *area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the surface shows its own hints
        // The scroll area takes ownership of the surface, and being resizable it fits the rows to
        // its own width, which is why no horizontal bar is needed.
        area->setWidget(new CSurface(CSurfaceType::card, rows));
        area->viewport()->setAutoFillBackground(false);
        return new CScrollableSurface(area, m_maxHeight, 8);
    });
    m_body = view;
    Column{view}.attachTo(this);
}

// The timer's callback uses this object, so the timer is cancelled before the members go.
SimpleChangeList::~SimpleChangeList() { m_timer.cancel(); }

void SimpleChangeList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The exchange returns the old flag: false on the first show, which starts the timer, and true
    // on later ones. Hiding and showing the list again therefore never adds a second timer.
    if (std::exchange(m_started, true))
        return;
    // Relative times move on once a minute even without new changes.
    m_timer = ProviderScope::of(this).read(timersProvider)->periodic(std::chrono::milliseconds(refreshMs), this, [this] {
        // Counts timed refreshes only; a rebuild caused by new history doesn't change it.
        ++m_counter;
        // The cast holds because the constructor stores nothing but its ConsumerView in this
        // member.
        static_cast<ConsumerView *>(m_body)->rebuild();
    });
}

} // namespace tovrik
