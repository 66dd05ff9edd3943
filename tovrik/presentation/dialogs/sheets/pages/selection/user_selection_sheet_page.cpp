/*
 * Builds a page that lists the distinct users of an organisation's history and lets the reader
 * choose among them. The rows and the header's count watch one selection provider keyed by the
 * page id, and the choose bar is given the same id, so a tap only has to change that state. The
 * initial ids reach it through a write that the content builder schedules. User ids and member
 * names come from separate streams, so a row can be drawn without a name for its id.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A function, so the id string is built on use and not during static initialisation. The reads and
// writes of the selection below all go through it, because another key would address another
// selection.
const auto selectionProvider = [] { return selectionSheetStateProvider(QString::fromLatin1(UserSelectionSheetPage::pageId)); };

// One row: a selectable surface with the bold title, an optional subtitle, the glyph on a square
// tinted light primary while selected, and the check mark while selected.
QWidget *optionRow(const UiText &title, const std::optional<UiText> &subtitle, IconData icon, bool selected, std::function<void()> onTap)
{
    COptionTile::Options options;
    options.leading = new IconSquare(
        CColoredButtonType::big, [selected](const CustomColorScheme &s) { return selected ? s.primaryLight : s.accentGray; }, icon,
        [](const CustomColorScheme &s) { return s.textPrimary; });
    if (selected)
        options.trailing = new CIconButton(CIcons::checkBold, {}, CIconButtonSize::medium);
    if (subtitle)
        options.subtitle = *subtitle;
    // The surface wrapped around the tile receives onTap, so the tile inside must not act as a
    // second press target.
    options.pressable = false;
    return new CSelectableSurface(selected, std::move(onTap), new COptionTile(title, options), CSurfaceType::input);
}

// A note in the middle of the list's width, with room above and below.
QWidget *listNote(QWidget *view)
{
    return Row{stretch(), view, stretch()}.margins(0, Spacing::xLarge, 0, Spacing::xLarge).widget();
}

// The display names of the members: the name, else the e-mail; members with neither are left out.
QHash<QString, QString> memberNames(const foundation::AsyncValue<QList<MemberUser>> &members)
{
    QHash<QString, QString> names;
    // Without a value, or with an error, the result is an empty map, and the rows then fall back
    // to shortened ids instead of the page failing.
    if (members.hasError() || !members.hasValue())
        return names;
    const QList<MemberUser> list = *members.valueOrNull();
    // A user id that occurs twice keeps the later name, since insert() replaces the earlier one.
    for (const MemberUser &m : list)
        if (const QString name = m.name.value_or(m.email.value_or(QString())); !name.isEmpty())
            names.insert(m.userId, name);
    return names;
}

// The users of `organizationId`'s history (the current organisation's when none).
QWidget *body(ViewRef &ref, const std::optional<QString> &organizationId)
{
    const SelectedIds selection = ref.watch(selectionProvider());
    // The current organisation is watched only when none was named, so a page opened for a fixed
    // organisation does not depend on it. The names and the ids below must be chosen by the same
    // test, or names from one organisation would be matched with the history of another.
    const auto names = memberNames(ref.watch(memberUsersStreamProvider(organizationId ? *organizationId : ref.watch(currentOrganizationIdProvider))));
    const auto userIds = organizationId ? ref.watch(watchOrganizationDistinctUserIdsProvider(*organizationId)) : ref.watch(watchDistinctUserIdsCallProvider);
    // The tap handlers run after this builder has returned, so they capture the container's
    // address and not `ref`. The container must outlive the rows.
    foundation::ProviderContainer *container = &ref.container();

    // No id stands for "all users": this row is marked while the selection is empty, and tapping
    // it clears the selection instead of adding every id.
    QWidget *all = optionRow(localised(&Translations::allUsers), std::nullopt, screen_icons::users, selection.isEmpty(),
                             [container] { container->notifier(selectionProvider()).clear(); });
    all->setObjectName(QStringLiteral("allUsers"));
    // A failed stream shows its localised title; "All users" and the bar stay usable.
    QWidget *users = asyncValueView<QStringList>(userIds, [&](const QStringList &ids) -> QWidget * {
        if (ids.isEmpty())
            return listNote(TextSpanView::plain(localised(&Translations::noUsersInChangelog),
                                                [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }));
        QList<LayoutItem> rows;
        // The rows follow the order of the stream. With ids a and b and a name only for a, the
        // first row shows that name without a subtitle, and the second shows the shortened id b
        // with the note that the user is not in the organisation.
        for (const QString &id : ids) {
            const bool member = names.contains(id);
            QWidget *row = optionRow(member ? UiText(names.value(id)) : UiText(UserSelectionSheetPage::shortUserId(id)),
                                     member ? std::nullopt : std::optional<UiText>(localised(&Translations::userNotInOrganization)),
                                     screen_icons::user, selection.contains(id),
                                     [container, id] { container->notifier(selectionProvider()).toggle(id, true); });
            // The full id is the object name, so a row can still be found by it when its title is
            // shortened.
            row->setObjectName(id);
            rows << row;
        }
        return Column(rows).spacing(Spacing::small).widget();
    });
    return Column{all, users}.spacing(Spacing::small).widget();
}

} // namespace

// The base class gets a fixed true for canBack, so the header has a back button wherever the page
// is shown.
UserSelectionSheetPage::UserSelectionSheetPage(const CustomColorScheme &colorScheme, std::function<void()> onClose, QStringList initialSelectedIds,
                                               std::function<void(const SelectedIds &)> onConfirm, std::function<void()> onBackOverride,
                                               std::optional<QString> organizationId)
    : SheetPageI(colorScheme, true, std::move(onClose), std::move(onBackOverride)), m_initialIds(std::move(initialSelectedIds)),
      m_onConfirm(std::move(onConfirm)), m_organizationId(std::move(organizationId))
{
}

QString UserSelectionSheetPage::shortUserId(const QString &userId)
{
    // An id of 15 characters is returned unchanged, while one of 28 becomes three dots and its
    // last 15, 18 characters in all.
    constexpr qsizetype kept = 15;
    return userId.size() <= kept ? userId : QStringLiteral("...") + userId.right(kept);
}

PagedSheetPage UserSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    // The write is only prepared here, with its own copy of the ids, and the content builder
    // schedules it once there is a `ref` to work with.
    const InitialWrite initial([ids = m_initialIds](foundation::ProviderContainer &c) { c.notifier(selectionProvider()).selectAll(ids); });
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // The bar must get the same page id as selectionProvider, since that id is what ties it to the
    // selection made in the rows.
    options.stickyActionBarBuilder = [onConfirm = m_onConfirm](ViewRef &) -> QWidget * {
        return new SheetSelectionChooseSab(QString::fromLatin1(pageId), onConfirm);
    };
    return EasySliverSheetPage(
        [initial, organizationId = m_organizationId](ViewRef &ref) -> QList<QWidget *> {
            initial.schedule(ref);
            return {body(ref, organizationId)};
        },
        [header = header()](ViewRef &ref) -> QWidget * {
            const qsizetype count = ref.watch(selectionProvider()).size();
            QList<QWidget *> extra;
            // With three users chosen the chip reads 3. An empty selection means all users, so it
            // gets no chip rather than a zero.
            if (count > 0) {
                auto *chip = new CChip(CChipType::big, UiText(QString::number(count)));
                chip->setObjectName(QStringLiteral("selectedCount"));
                extra.append(chip);
            }
            return header.build(localised(&Translations::selectUsers), extra);
        },
        options);
}

} // namespace tovrik
