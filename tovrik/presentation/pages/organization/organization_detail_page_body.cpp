/*
 * Builds the body of an organisation's detail page: the members, a history button, the settings,
 * and an invite form with the invitations below it. Data flows in through ConsumerView builders
 * that watch streams and rebuild their own section, while taps go to methods that push a sub-page
 * or open a sheet and then send a request. A request that succeeds doesn't write its result into
 * the widgets; they redraw from the watched data, apart from the flash bar. The sections share
 * m_members, filled by the members list and read by the ownership transfer, m_isUpdating, which
 * blocks a second settings update, and m_inviteRole. The caller's role and the organisation's
 * isDefault flag decide which parts are shown. Callbacks that can fire late hold a QPointer to the
 * body and test it first.
 */
#include "tovrik/presentation/pages/organization/organization_detail_page_body.h"

#include "foundation/clock.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/domain/text/organization_validators.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/actions/text_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/organization/member_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/member_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/role_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/member_role_look.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/inputs/c_form_section.h"
#include "tovrik_ui/components/inputs/c_info_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Returns a function of the colour scheme rather than a fixed colour, so the colour is worked out
// from whichever scheme the icon is given.
IconSquare::Color detailRoleColor(MemberRole role)
{
    // The member case leaves the switch and shares the gray result below with a value outside the
    // enum, so a return is reached on every path.
    switch (role) {
    case MemberRole::owner: return IconSquare::role(&CustomColorScheme::orange);
    case MemberRole::admin: return [](const CustomColorScheme &s) { return s.accentColor(CAccentColor::primary); };
    case MemberRole::member: break;
    }
    return [](const CustomColorScheme &s) { return s.accentColor(CAccentColor::gray); };
}

// An icon on a square tinted in `color`.
QWidget *detailIconSquare(IconData icon, const IconSquare::Color &color)
{
    // The background is derived from the same colour function as the icon, so a single argument
    // sets both and they can't drift apart.
    return new IconSquare(CColoredButtonType::small, [color](const CustomColorScheme &s) { return CustomColorScheme::tint20(color(s)); }, icon, color);
}

QWidget *detailChevronGlyph() { return new IconGlyph(CIcons::caretRight, 20, [](const CustomColorScheme &s) { return s.textTertiary; }); }

// "Members" or, once the list is there, "Members (3)".
UiText detailCountedLabel(QString (Translations::*label)() const, std::optional<qsizetype> count)
{
    // The text is put together inside the localised function, from a pointer to the label's
    // getter, so label and count are joined for whichever translation is passed in. An empty list
    // still has a count and reads "Members (0)"; only a missing count drops the brackets.
    return localised([label, count](const Translations &t) {
        const QString text = (t.*label)();
        return count ? text + QStringLiteral(" (") + QString::number(*count) + u')' : text;
    });
}

// A list's section: its label counting the list (no count while loading or failed), then, 8
// below, the list's card.
template <typename T>
QWidget *detailCountedSection(const foundation::AsyncValue<QList<T>> &value, QString (Translations::*label)() const, const QString &labelName, int top,
                              QWidget *card)
{
    // A failed value gives no count even if it still holds an older list, matching
    // detailAsyncCard, which then shows the failure line instead of rows.
    const std::optional<qsizetype> count = value.hasValue() && !value.hasError() ? std::optional(value.valueOrNull()->size()) : std::nullopt;
    auto *caption = new CLabel(detailCountedLabel(label, count));
    caption->setObjectName(labelName);
    return Column{caption, card}.spacing(Spacing::small).margins(0, top, 0, 0).widget();
}

// A card holding `content`, or the spinner, the failure line or "No items yet".
QWidget *detailCard(QWidget *content)
{
    auto *card = new CSurface(CSurfaceType::card, content);
    card->setPadding({0, 4, 0, 4});
    return card;
}

QWidget *detailCentered(QWidget *content)
{
    // The stretches on both sides share the spare width equally and so keep the content in the
    // middle.
    return Row{stretch(), content, stretch()}.margins(Spacing::large, Spacing::xLarge, Spacing::large, Spacing::xLarge).widget();
}

QWidget *detailMessage(const UiText &text, const QString &name, IconData icon = {})
{
    auto *box = new QWidget;
    box->setObjectName(name);
    // Callers without an icon rely on the default, a null IconData, for which no glyph is created.
    QWidget *glyph = icon.isNull() ? nullptr : new IconGlyph(icon, 20, [](const CustomColorScheme &s) { return s.textSecondary; });
    Row{glyph, grow(TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }))}
        .spacing(Spacing::small)
        .margins(Spacing::large)
        .attachTo(box);
    return box;
}

// The stream's value in a card: spinner while loading, "Error loading data" on failure.
template <typename T>
QWidget *detailAsyncCard(const foundation::AsyncValue<T> &value, const std::function<QWidget *(const T &)> &data)
{
    // The error is tested before the value, so a value that carries both shows the failure line
    // and not its old data.
    if (value.hasError())
        return detailCard(detailMessage(localised(&Translations::errorLoadingData), QStringLiteral("loadFailed")));
    // This has to come before the dereference below: past this point the value is known to exist,
    // and the builder is never called without one.
    if (!value.hasValue())
        return detailCard(detailCentered(new CLoadingIndicator(CLoadingIndicatorSize::large)));
    return detailCard(data(*value.valueOrNull()));
}

QWidget *detailRows(const QList<QWidget *> &rows, const QString &name)
{
    // The name goes on the widget holding the rows, which sets a filled list apart from the empty
    // message, named by its own caller.
    auto *list = new QWidget;
    list->setObjectName(name);
    Column(rows).attachTo(list);
    return list;
}

CAccentColor invitationStatusAccent(InvitationStatus status)
{
    // Rejected and expired both leave the switch for red, so the two differ on the chip only by
    // their title.
    switch (status) {
    case InvitationStatus::pending: return CAccentColor::orange;
    case InvitationStatus::accepted: return CAccentColor::green;
    case InvitationStatus::rejected:
    case InvitationStatus::expired: break;
    }
    return CAccentColor::red;
}

UiText invitationStatusTitle(InvitationStatus status)
{
    // Expired is also the fallback for a value outside the enum, as it is the title returned after
    // the switch.
    switch (status) {
    case InvitationStatus::pending: return localised(&Translations::invitationStatusPending);
    case InvitationStatus::accepted: return localised(&Translations::invitationStatusAccepted);
    case InvitationStatus::rejected: return localised(&Translations::invitationStatusRejected);
    case InvitationStatus::expired: break;
    }
    return localised(&Translations::invitationStatusExpired);
}

// Finds one organisation in the watched list by its id. Loading, failed and not in the list all
// come back as nullopt, so callers can't tell them apart and treat each as "nothing to show yet".
std::optional<Organization> detailOrganization(const foundation::AsyncValue<QList<Organization>> &organizations, const QString &id)
{
    if (!organizations.hasValue() || organizations.hasError())
        return std::nullopt;
    // The loop runs over a copy that the range-for keeps alive until it ends. Looping over the
    // dereferenced result directly would depend on how long what valueOrNull() returns lives.
    for (const Organization &organization : QList<Organization>(*organizations.valueOrNull()))
        if (organization.id == id)
            return organization;
    return std::nullopt;
}

// The caller's role in the organisation: none without a stored user, while the entry loads, or
// when the user is no member.
std::optional<MemberRole> detailMyRole(ViewRef &ref, const QString &organizationId)
{
    // Only the user id is selected from the settings, as nothing else in them matters for the
    // role.
    const std::optional<QString> userId = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserId; }));
    if (!userId)
        return std::nullopt;
    // The stream is keyed by the pair in this order, organisation first and user second. Both are
    // strings, so swapping them would still compile.
    const auto entry = ref.watch(memberUserStreamProvider(qMakePair(organizationId, *userId)));
    // The value is itself nullable: the stream can have delivered and still say that there is no
    // such member. All three tests are needed before the double dereference below.
    if (entry.hasError() || !entry.hasValue() || !*entry.valueOrNull())
        return std::nullopt;
    return (*entry.valueOrNull())->role;
}

// An empty role equals neither value, so a caller whose role isn't known counts as not managing.
bool detailManages(const std::optional<MemberRole> &role) { return role == MemberRole::owner || role == MemberRole::admin; }

// Flash bars of a failed request: the title over the description.
void detailShowFailure(QWidget *where, const AuthErrorPtr &error) { showFailure(where, FailurePresenter::wrap(error)); }

} // namespace

OrganizationDetailPageBody::OrganizationDetailPageBody(QString organizationId, QWidget *parent)
    : QWidget(parent), m_organizationId(std::move(organizationId))
{
    setObjectName(QStringLiteral("organizationDetailBody"));
    const QString id = m_organizationId;
    // The builders and taps below go through this guarded pointer, which turns null once the body
    // is destroyed, and use a copied id instead of reading the member through it.
    const QPointer<OrganizationDetailPageBody> self(this);

    // 1–2. Members.
    auto *members = new ConsumerView([self, id](ViewRef &ref) -> QWidget * {
        // Three things are watched here, the list, the caller's role and the user id, so a change
        // of role rebuilds the rows too and their taps carry the new role.
        const auto value = ref.watch(memberUsersStreamProvider(id));
        const std::optional<MemberRole> myRole = detailMyRole(ref, id);
        const std::optional<QString> userId = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserId; }));
        // The clock is read and not watched: it only serves to word the times and is no reason to
        // rebuild.
        const std::shared_ptr<foundation::Clock> clock = ref.read(clockProvider);
        // Keeps the latest list for transferOwnership as a side effect of this build. It is reset
        // to nullopt while loading or after a failure, so the transfer never offers members from a
        // list that is no longer shown.
        if (self)
            self->m_members = value.hasValue() && !value.hasError() ? std::optional(*value.valueOrNull()) : std::nullopt;
        // This builder may capture by reference because detailAsyncCard calls it before returning.
        // The functions stored in the options below outlive this build and therefore capture
        // copies.
        QWidget *card = detailAsyncCard<QList<MemberUser>>(value, [&](const QList<MemberUser> &list) -> QWidget * {
            if (list.isEmpty())
                return detailMessage(localised(&Translations::itemEmptyState), QStringLiteral("noMembers"));
            QList<QWidget *> rows;
            for (const MemberUser &member : list) {
                // Compared by userId, the account, and not by id, the membership entry that names
                // the row. Without a stored user no row is marked as the caller's.
                const bool isMe = userId && member.userId == *userId;
                const QString name = memberDisplayName(member);
                COptionTile::Options options;
                options.subtitle = UiText::from<Translations>([email = member.email, at = member.createdAt, clock](const Translations &t) {
                    QStringList shown;
                    // A missing or empty email is left out, and as the separator is only put
                    // between entries, the line is then just the relative time, with no leading
                    // dot.
                    if (email && !email->isEmpty())
                        shown << *email;
                    shown << DateTimeRelativeX::toRelativeTime(at, uiLocaleOf(t), *clock);
                    return shown.join(QStringLiteral(" • "));
                });
                options.leading = detailIconSquare(MemberRoleLook::icon(member.role), detailRoleColor(member.role));
                options.trailing = new CStatusChip(MemberRoleLook::title(member.role), CAccentColor::primaryLight);
                // The member and the role are copied into the tap, since the list this loop runs
                // over belongs to the current build and the tap comes later.
                options.onTap = [self, member, myRole] {
                    if (self)
                        self->openMemberActions(member, myRole);
                };
                // The suffix is translated text and so has to be added inside the localised
                // function; a name on its own needs no translation.
                const UiText title = isMe ? localised([name](const Translations &t) { return name + u' ' + t.youSuffix(); }) : UiText(name);
                auto *row = new COptionTile(title, options);
                row->setObjectName(QStringLiteral("member:") + member.id);
                rows << row;
            }
            return detailRows(rows, QStringLiteral("memberRows"));
        });
        return detailCountedSection(value, &Translations::members, QStringLiteral("membersLabel"), 0, card);
    });
    members->setObjectName(QStringLiteral("membersSection"));

    // 3. History.
    auto *history = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::showHistory));
    history->setObjectName(QStringLiteral("showHistory"));
    history->setIcon(screen_icons::clockCounterClockwise);
    history->setFullWidth(true);
    history->setOnPressed([self] {
        if (self)
            self->showHistory();
    });

    // 4–5. Settings, as the role allows.
    m_settings = new ConsumerView([self, id](ViewRef &ref) -> QWidget * {
        const std::optional<Organization> organization = detailOrganization(ref.watch(watchOrganizationsCallProvider), id);
        const std::optional<MemberRole> myRole = detailMyRole(ref, id);
        // An empty widget stands in until both the organisation and the role are known, and stays
        // for the default organisation, which has no settings section here. When either stream
        // delivers, the builder runs again.
        if (!self || !organization || organization->isDefault || !myRole)
            return new QWidget;
        return self->buildSettings(myRole, organization->isDefault);
    });
    m_settings->setObjectName(QStringLiteral("settingsSection"));

    // 6. The invitation form; shown to owners and administrators of an organisation that is not
    // the default one. It stays the same widget, so the typed address survives every rebuild.
    m_inviteForm = new QWidget;
    m_inviteForm->setObjectName(QStringLiteral("inviteForm"));
    m_email = new CTextInput({.hint = localised(&Translations::enterEmail), .keyboardType = CKeyboardType::emailAddress, .size = CTextInputSize::medium});
    m_email->setObjectName(QStringLiteral("inviteEmail"));
    m_rolePickerSlot = new QWidget;
    m_rolePickerSlot->setObjectName(QStringLiteral("inviteRolePicker"));
    Column{}.attachTo(m_rolePickerSlot); // refilled with the chosen role's tile on every choice (setInviteRole)
    m_inviteButton = new CButton(CButtonType::primary, CButtonSize::medium, localised(&Translations::invite));
    m_inviteButton->setObjectName(QStringLiteral("inviteButton"));
    m_inviteButton->setOnPressed([self] {
        if (self)
            self->invite();
    });
    Column{new CLabel(localised(&Translations::inviteMember)), m_email, Row{grow(m_rolePickerSlot), m_inviteButton}.spacing(Spacing::small)}
        .spacing(Spacing::small)
        .margins(0, Spacing::large, 0, 0)
        .attachTo(m_inviteForm);
    // Puts the first tile into the slot, using the role the member starts with. It must come after
    // the slot has been given its layout, because setInviteRole fills that layout.
    setInviteRole(m_inviteRole);

    // The invitations, below the form.
    auto *invitations = new ConsumerView([id](ViewRef &ref) -> QWidget * {
        const auto value = ref.watch(organizationInvitationsStreamProvider(id));
        const std::shared_ptr<foundation::Clock> clock = ref.read(clockProvider);
        // Taken once per build, so all rows are judged against the same moment. An invitation that
        // runs out while the page is open changes its look at the next rebuild, not by itself.
        const foundation::DateTime now = clock->now();
        QWidget *card = detailAsyncCard<QList<Invitation>>(value, [&](const QList<Invitation> &list) -> QWidget * {
            if (list.isEmpty())
                return detailMessage(localised(&Translations::itemEmptyState), QStringLiteral("noInvitations"), screen_icons::info);
            QList<QWidget *> rows;
            for (const Invitation &invitation : list) {
                // The comparison is strict: an invitation whose expiresAt equals now has not
                // passed yet.
                const bool passed = invitation.expiresAt < now;
                // A passed date wins over the stored status, so a pending invitation that ran out
                // yesterday gets the expired title and the red chip although its stored status is
                // still pending.
                const InvitationStatus status = passed ? InvitationStatus::expired : invitation.status;
                COptionTile::Options options;
                // Unlike the member rows, these have no action behind them, so the tile is not
                // made pressable.
                options.pressable = false;
                // "For role: **Member** • 15 days ago", in the members' subtitle colour.
                options.subtitleSpan = [role = invitation.role, at = invitation.createdAt, clock](const CustomColorScheme &s) {
                    const ColoredTextStyles &styles = s.textStyles;
                    QList<TextSpan> parts;
                    // An invitation without a role shows only the relative time; the dot belongs
                    // to the role part and goes with it.
                    if (role)
                        parts << styles.regular14TertiaryTextSpan(localised([](const Translations &t) { return t.forRole() + QStringLiteral(": "); }))
                              << styles.bold14TertiaryTextSpan(MemberRoleLook::title(*role))
                              << styles.regular14TertiaryTextSpan(QStringLiteral(" • "));
                    parts << styles.regular14TertiaryTextSpan(
                        localised([at, clock](const Translations &t) { return DateTimeRelativeX::toRelativeTime(at, uiLocaleOf(t), *clock); }));
                    return TextSpan{.text = {}, .style = std::nullopt, .children = parts};
                };
                // The icon goes gray by the date alone. A rejected invitation whose date has not
                // passed keeps the normal tint, and only its chip tells the difference.
                options.leading = detailIconSquare(screen_icons::envelope, passed ? IconSquare::Color([](const CustomColorScheme &s) { return s.accentColor(CAccentColor::gray); })
                                                                            : IconSquare::role(&CustomColorScheme::primaryLight));
                auto *chip = new CStatusChip(invitationStatusTitle(status), invitationStatusAccent(status));
                // Named after the status that is shown, which may differ from the stored one once
                // the date has passed.
                chip->setObjectName(QStringLiteral("status:") + foundation::enumName(status));
                options.trailing = chip;
                auto *row = new COptionTile(UiText(invitation.email), options);
                row->setObjectName(QStringLiteral("invitation:") + invitation.id);
                rows << row;
            }
            return detailRows(rows, QStringLiteral("invitationRows"));
        });
        return detailCountedSection(value, &Translations::invites, QStringLiteral("invitesLabel"), Spacing::large, card);
    });
    invitations->setObjectName(QStringLiteral("invitationsSection"));

    auto *invitePart = new QWidget;
    invitePart->setObjectName(QStringLiteral("invitePart"));
    Column{m_inviteForm, invitations}.spacing(Spacing::small).attachTo(invitePart);
    // Starts hidden, so the form doesn't flash up for someone who may not invite; the binding
    // below shows it once organisation and role are known.
    invitePart->hide();
    Column{members, gap(Spacing::large), new CLabel(localised(&Translations::organizationHistory)), history, m_settings, invitePart, stretch()}
        .spacing(Spacing::small)
        .margins(Spacing::large, Spacing::large, Spacing::large, Spacing::xLarge)
        .attachTo(this);
    // Bound on the body: a hidden part would never be shown to start its own binding.
    ConsumerView::bind(this, [invitePart, id](ViewRef &ref) {
        const std::optional<Organization> organization = detailOrganization(ref.watch(watchOrganizationsCallProvider), id);
        const std::optional<MemberRole> myRole = detailMyRole(ref, id);
        // Loading, the default organisation and a plain member all hide the part. Hiding instead
        // of rebuilding keeps the form's widgets, which m_email and m_inviteButton point to.
        invitePart->setVisible(organization && !organization->isDefault && detailManages(myRole));
    });
}

QWidget *OrganizationDetailPageBody::buildSettings(const std::optional<MemberRole> &myRole, bool)
{
    // Administrators end up here as well: they may invite and open member actions, but the
    // settings are for the owner alone.
    if (myRole != MemberRole::owner) {
        auto *info = new CInfoText(screen_icons::info, localised(&Translations::onlyOwnerCanChangeOrganizationSettings));
        info->setObjectName(QStringLiteral("onlyOwnerInfo"));
        auto *card = new CSurface(CSurfaceType::card, info);
        card->setPadding({Spacing::large, Spacing::large, Spacing::large, Spacing::large});
        return Column{new CLabel(localised(&Translations::organizationSettings)), card}.spacing(Spacing::small).margins(0, Spacing::large, 0, 0).widget();
    }
    const QPointer<OrganizationDetailPageBody> self(this);
    const QString id = m_organizationId;
    // The name row and the switch follow the stored organisation; a rebuild also shows isUpdating.
    auto *rows = new ConsumerView([self, id](ViewRef &ref) -> QWidget * {
        const std::optional<Organization> organization = detailOrganization(ref.watch(watchOrganizationsCallProvider), id);
        // A plain field that the view can't watch, so changing it has no effect on screen until
        // setUpdating rebuilds this view.
        const bool updating = self && self->m_isUpdating;
        const QString name = organization ? organization->name : QString();
        COptionTile::Options nameOptions;
        nameOptions.subtitle = UiText(name);
        // While a request runs, the spinner takes the chevron's place and the row gets no tap
        // handler, so a second rename can't be started from it.
        nameOptions.trailing = updating ? static_cast<QWidget *>(new CLoadingIndicator(CLoadingIndicatorSize::medium)) : detailChevronGlyph();
        if (!updating)
            nameOptions.onTap = [self, name] {
                if (self)
                    self->changeName(name);
            };
        auto *nameRow = new COptionTile(localised(&Translations::organizationName), nameOptions);
        nameRow->setObjectName(QStringLiteral("organizationNameRow"));

        COptionTile::Options verifyOptions;
        verifyOptions.subtitle = localised(&Translations::verifyItemsDescription);
        // The position comes from the stored organisation, not from the last tap. A rebuild after
        // a failed update therefore shows the stored setting again, and without an organisation
        // the switch is off.
        auto *toggle = new CSwitch(organization && organization->doesVerification, [self](bool on) {
            if (self)
                self->changeVerification(on);
        });
        toggle->setObjectName(QStringLiteral("verifyItemsSwitch"));
        verifyOptions.trailing = toggle;
        auto *verifyRow = new COptionTile(localised(&Translations::verifyItems), verifyOptions);
        verifyRow->setObjectName(QStringLiteral("verifyItemsRow"));

        COptionTile::Options transferOptions;
        transferOptions.subtitle = localised(&Translations::transferOwnershipDescription);
        transferOptions.trailing = detailChevronGlyph();
        transferOptions.onTap = [self] {
            if (self)
                self->transferOwnership();
        };
        auto *transferRow = new COptionTile(localised(&Translations::transferOwnership), transferOptions);
        transferRow->setObjectName(QStringLiteral("transferOwnershipRow"));
        auto *section = new CFormSection(localised(&Translations::organizationSettings), {nameRow, verifyRow, transferRow});
        section->setContentsMargins(0, Spacing::large, 0, 0);
        return section;
    });
    // setUpdating looks this view up by exactly this name; if only one of the two is renamed, the
    // lookup finds nothing and the spinner no longer appears.
    rows->setObjectName(QStringLiteral("ownerSettings"));
    return rows;
}

// Each sub-flow pushes its page onto the sheet the body stands in (back returns to the body), or
// opens a sheet of its own where there is none.
void OrganizationDetailPageBody::showHistory()
{
    // push reports whether there was a sheet to push onto. The page gets both close, for the whole
    // sheet, and leave, for going back to this body.
    const bool pushed = SheetFrame::push(this, [this](const SheetOpening &opening) {
        return OrganizationHistorySheetPage(opening.colorScheme, true, opening.close, opening.leave, m_organizationId).build(opening.container);
    });
    if (!pushed)
        OrganizationHistorySheetAction(this, {.organizationId = m_organizationId}).show();
}

void OrganizationDetailPageBody::openMemberActions(const MemberUser &member, std::optional<MemberRole> myRole)
{
    // Rows are tappable for everyone, so the permission is checked here, and a plain member is
    // told why nothing opens. An unknown role is treated the same way.
    if (!detailManages(myRole)) {
        CFlashBarExtension::showCInfoBar(this, localised(&Translations::errorAuthMemberUpdatePermissionDescription));
        return;
    }
    // The dereference relies on the check above, which is false for an empty role.
    const MemberRole role = *myRole;
    const bool pushed = SheetFrame::push(this, [this, &member, role](const SheetOpening &opening) {
        return MemberActionsSheetPage(opening.colorScheme, true, opening.close, member, role, m_organizationId, opening.leave).build(opening.container);
    });
    if (!pushed)
        MemberActionsSheetAction(this, member, role, m_organizationId).show();
}

void OrganizationDetailPageBody::setUpdating(bool updating)
{
    // The flag must be set before the rebuild, since the builder reads it while it runs.
    m_isUpdating = updating;
    // The view exists only while the owner's settings are shown. For others, or before the data is
    // there, the lookup gives null and just the flag changes.
    if (auto *rows = m_settings ? m_settings->findChild<ConsumerView *>(QStringLiteral("ownerSettings")) : nullptr)
        rows->rebuild();
}

void OrganizationDetailPageBody::changeVerification(bool doesVerification)
{
    // One update at a time: a change made while another request is running is dropped, not queued.
    if (m_isUpdating)
        return;
    // Each caller fills just one of the two arguments; the empty one marks what this update is not
    // about.
    sendUpdate(std::nullopt, doesVerification);
}

void OrganizationDetailPageBody::changeName(const QString &currentName)
{
    if (m_isUpdating)
        return;
    const QPointer<OrganizationDetailPageBody> self(this);
    const TextEditRequest request{.title = localised(&Translations::changeOrganizationName),
                                  .label = localised(&Translations::organizationName),
                                  .hint = localised(&Translations::organizationNameHelper),
                                  .initialValue = currentName,
                                  .confirmButtonText = localised(&Translations::save)};
    const bool pushed = SheetFrame::push(this, [self, &request](const SheetOpening &opening) {
        // leave is copied out of the opening, because the confirmation comes long after the
        // builder has returned and its reference parameter has ended.
        const auto onConfirm = [self, leave = opening.leave](const QString &typed, const std::optional<QString> &) {
            // The edit page is left first, so the flash bars and the spinner of updateName appear
            // with the body in view again. Leaving may also end the body, hence the test that
            // follows.
            leave();
            if (self)
                self->updateName(typed);
        };
        return TextCreationSheetPage(true, request, opening.close, onConfirm, opening.colorScheme, opening.leave).build(opening.container);
    });
    if (!pushed)
        TextEditSheetAction(this, request, [self](const QString &typed, const std::optional<QString> &) {
            if (self)
                self->updateName(typed);
        }).show();
}

void OrganizationDetailPageBody::updateName(const QString &typed)
{
    // The trimmed name is both checked and sent, so what passed the check is exactly what is
    // stored: "  North  " goes out as "North".
    const QString name = typed.trimmed();
    // A refused name ends here, before setUpdating, so no request is sent and the row stays
    // tappable.
    if (const std::optional<OrganizationNameError> invalid = OrganizationValidators::validateName(name)) {
        CFlashBarExtension::showCErrorBar(this, localised([error = *invalid](const Translations &t) { return OrganizationNameErrorX::message(error, t); }),
                                          {}, localised(&Translations::errorText));
        return;
    }
    sendUpdate(name, std::nullopt);
}

void OrganizationDetailPageBody::sendUpdate(const std::optional<QString> &name, std::optional<bool> doesVerification)
{
    // Comes before the request so that the guards in changeName and changeVerification hold from
    // the start.
    setUpdating(true);
    const QPointer<OrganizationDetailPageBody> self(this);
    // Worked out now because the answer handler needs to know which kind of update it was, to
    // choose between the two success messages.
    const bool renaming = name.has_value();
    foundation::onSettled(ProviderScope::of(this).read(updateOrganizationApiProvider)->call(m_organizationId, name, doesVerification).run(), this, [self, renaming](const foundation::Either<AuthErrorPtr, Organization> &result) {
        if (!self)
            return;
        // Done before looking at the result, so that a failure frees the settings just as a
        // success does; otherwise one failed request would block further changes for as long as
        // the page lives.
        self->setUpdating(false);
        if (result.isLeft())
            detailShowFailure(self, result.left());
        else
            CFlashBarExtension::showCSuccessBar(self, localised(renaming ? &Translations::organizationNameUpdated : &Translations::organizationSettingsUpdated));
    });
}

void OrganizationDetailPageBody::transferOwnership()
{
    // With the list still loading or failed there is nobody to choose from, and the tap does
    // nothing.
    if (!m_members)
        return;
    QList<MemberUser> candidates;
    // Owners can't be the target of a transfer. With an owner, an administrator and a member in
    // the list, the last two are offered; with the owner alone, the warning below is shown
    // instead.
    for (const MemberUser &member : *m_members)
        if (member.role != MemberRole::owner)
            candidates << member;
    if (candidates.isEmpty()) {
        CFlashBarExtension::showCWarningBar(this, localised([](const Translations &t) { return t.error().orgNotOwner().title(); }));
        return;
    }
    const QPointer<OrganizationDetailPageBody> self(this);
    const bool pushed = SheetFrame::push(this, [self, &candidates](const SheetOpening &opening) {
        // Copied because it is needed twice, by the choice handler, which runs after the builder
        // has ended, and as the page's own way back.
        const std::function<void()> back = opening.leave;
        return MemberSelectionSheetPage(opening.colorScheme, true, opening.close, candidates,
                                        [self, back](const MemberUser &member) {
                                            // The selection page is left before the question is
                                            // asked, so that the dialog opens over the body and
                                            // not over a page that is about to go.
                                            back();
                                            if (self)
                                                self->confirmTransfer(member);
                                        },
                                        localised(&Translations::selectNewOwner), localised(&Translations::transferOwnershipDescription), back)
            .build(opening.container);
    });
    if (!pushed)
        SelectMemberSheetAction(this, candidates,
                                [self](const MemberUser &member) {
                                    if (self)
                                        self->confirmTransfer(member);
                                },
                                localised(&Translations::selectNewOwner), localised(&Translations::transferOwnershipDescription))
            .show();
}

void OrganizationDetailPageBody::confirmTransfer(const MemberUser &member)
{
    const QPointer<OrganizationDetailPageBody> self(this);
    const QString memberName = member.name.value_or(QString());
    // Two waits follow one another: the dialog's answer first, and the request only from inside
    // its handler. The member's id is copied into that handler, as the reference passed in need
    // not last until the answer comes.
    foundation::onSettled(showConfirmDialog(this, {.title = localised(&Translations::transferOwnership),
                             .message = localised([memberName](const Translations &t) { return t.transferOwnershipConfirm(memberName); }),
                             .messageSpan = {},
                             .confirmLabel = localised(&Translations::transferOwnership),
                             .confirmType = CButtonType::dangerous,
                             .cancelLabel = localised(&Translations::cancel),
                             .cancelFirst = true}), this, [self, memberId = member.id](bool confirmed) {
            // Cancelling ends the flow silently, and so does a body that was closed while the
            // dialog stood open.
            if (!confirmed || !self)
                return;
            // The call takes the membership id first and the organisation second. The handler is
            // now tied to self, which was just found to be alive.
            foundation::onSettled(ProviderScope::of(self).read(transferOwnershipApiProvider)->call(memberId, self->m_organizationId).run(), self, [self](const foundation::Either<AuthErrorPtr, foundation::Unit> &result) {
                if (!self)
                    return;
                if (result.isLeft()) {
                    // Shows the failure's title alone, where the settings update goes through
                    // detailShowFailure with title and description.
                    CFlashBarExtension::showCErrorBar(self, FailurePresenter::present(FailurePresenter::wrap(result.left())).title);
                    return;
                }
                CFlashBarExtension::showCSuccessBar(self, localised(&Translations::transferOwnershipSuccess));
            });
        });
}

void OrganizationDetailPageBody::setInviteRole(MemberRole role)
{
    // The field is what invite sends and what the picker is opened with; the tile below only
    // displays it, so the two are always changed together here.
    m_inviteRole = role;
    QLayout *slot = m_rolePickerSlot->layout();
    // takeAt hands over the layout item but leaves the widget a child of the slot, so both are
    // deleted by hand; otherwise the old tile would remain under the new one. On the first call,
    // from the constructor, the slot is empty and the loop ends at once.
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QPointer<OrganizationDetailPageBody> self(this);
    COptionTile::Options options;
    options.padding = {Spacing::medium, Spacing::small, Spacing::medium, Spacing::small};
    // The surface around the tile takes the press for the whole area, so the tile itself must not
    // react to it.
    options.pressable = false;
    options.leading = detailIconSquare(MemberRoleLook::icon(role), detailRoleColor(role));
    options.trailing = detailChevronGlyph();
    auto *tile = new COptionTile(MemberRoleLook::title(role), options);
    tile->setObjectName(QStringLiteral("inviteRole:") + foundation::enumName(role));
    auto *panel = new CSelectableSurface(false, [self] {
        if (self)
            self->pickInviteRole();
    }, tile);
    slot->addWidget(panel);
}

void OrganizationDetailPageBody::pickInviteRole()
{
    const QPointer<OrganizationDetailPageBody> self(this);
    const bool pushed = SheetFrame::push(this, [this, self](const SheetOpening &opening) {
        const std::function<void()> back = opening.leave;
        return RoleSelectionSheetPage(opening.colorScheme, true, opening.close,
                                      [self, back](MemberRole role) {
                                          // The role is stored before the page is left, so the
                                          // body already shows the new tile when it comes back
                                          // into view.
                                          if (self)
                                              self->setInviteRole(role);
                                          back();
                                      },
                                      m_inviteRole, back)
            .build(opening.container);
    });
    if (!pushed)
        SelectRoleSheetAction(this, [self](MemberRole role) {
            if (self)
                self->setInviteRole(role);
        }, m_inviteRole).show();
}

void OrganizationDetailPageBody::invite()
{
    const QString email = m_email->text();
    // An empty field ends here without a message, and the button keeps its label.
    if (email.isEmpty())
        return;
    m_isInviting = true;
    // The label shows that the request is running; done puts it back on both outcomes.
    m_inviteButton->setLabel(localised(&Translations::loading));
    const QPointer<OrganizationDetailPageBody> self(this);
    // Shared by the success and the failure handler, so the button is restored either way. It
    // tests self on its own, because it runs before the handlers make their own test.
    const auto done = [self] {
        if (!self)
            return;
        self->m_isInviting = false;
        self->m_inviteButton->setLabel(localised(&Translations::invite));
    };
    // Besides the trimmed address and the organisation, the role goes out as the enum's name in
    // text form, so renaming a value of MemberRole would change what is sent.
    run(m_inviteButton,
        ProviderScope::of(this).read(inviteMemberProvider)->call(email.trimmed(), m_organizationId, foundation::enumName(m_inviteRole)),
        [self, done](const foundation::Unit &) {
            done();
            if (!self)
                return;
            // The field is emptied only on success; after a failure the typed address stays, ready
            // to be corrected or sent again.
            self->m_email->setText(QString());
            CFlashBarExtension::showCSuccessBar(self, localised(&Translations::invitationSent));
        },
        [self, done](const std::exception_ptr &failure) {
            done();
            if (self)
                showFailure(self, failure);
        });
}

} // namespace tovrik
