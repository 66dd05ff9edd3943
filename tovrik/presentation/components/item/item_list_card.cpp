/*
 * Translates the card's own Options into CCard::Options, body and header included, and leaves the
 * rest to the base class. The work sits in a free function because the base needs its options
 * before the ItemListCard part exists. Rows are built at once, even when the card starts
 * collapsed.
 */
#include "tovrik/presentation/components/item/item_list_card.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

CCard::Options cardOptions(ItemListCard::Options &o)
{
    QList<LayoutItem> rows;
    if (o.entryCount == 0) {
        rows.append(TextSpanView::plain(localised(&Translations::noItems),
                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }));
    } else {
        // With 45 entries and a limit of 30, rows 0 to 29 are built and the button shows 45; with
        // 12 entries there are 12 rows and no button. buildRow must be set when entryCount is
        // above 0, as calling an empty std::function throws.
        const int shown = std::min(o.entryCount, o.shownCount);
        for (int i = 0; i < shown; ++i)
            rows.append(o.buildRow(i));
        // Without onShowAll there is no button, and the entries past the limit are left out.
        if (o.entryCount > o.shownCount && o.onShowAll) {
            auto *all = new CButton(CButtonType::tertiary, CButtonSize::medium,
                                    localised([n = o.entryCount](const Translations &t) { return t.showAllCount(n); }), o.onShowAll);
            all->setObjectName(QStringLiteral("showAll"));
            rows.append(all);
        }
    }
    QWidget *body = Column(rows).spacing(8).widget();
    QList<QWidget *> trailing = o.trailing;
    if (trailing.isEmpty())
        trailing.append(new CChip(CChipType::big, QString::number(o.entryCount)));
    // Stays empty without onToggle, since a wrapper around an empty function would throw when
    // called.
    std::function<void(bool)> onExpanded;
    if (o.onToggle)
        onExpanded = [toggle = o.onToggle](bool) { toggle(); };
    return CCard::Options{.iconButton = nullptr,
                          .trailing = trailing,
                          .isExpanded = o.expanded,
                          .onExpandedChanged = onExpanded,
                          .title = o.title,
                          .expandedChild = body,
                          .isDashed = false,
                          .surfaceType = CSurfaceType::elevated};
}

} // namespace

ItemListCard::ItemListCard(Options options, QWidget *parent) : CCard(cardOptions(options), parent) {}

} // namespace tovrik
