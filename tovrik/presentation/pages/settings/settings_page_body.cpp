/*
 * Builds the settings as one column of animated groups and keeps the changing parts in step with
 * the local settings record. The constructor files each section under its group index, wraps it in
 * an entry animation and stacks the result. Afterwards just the value texts, the switches, the
 * visibility of the local-only group and the backup row change. Taps go to the callbacks of the
 * host, while switches read the record and write through its repository.
 */
#include "tovrik/presentation/pages/settings/settings_page_body.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/core/firebase_platform_support.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/settings/setting_switch.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/inputs/c_form_section.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The order decides the position on screen, the stagger of the entry animation, the number in each
// group's object name and the index that group() takes, so a value inserted in the middle shifts
// all of these. groupCount has to stay last, as it sizes the list and bounds the loop.
enum GroupIndex { basicGroup, helpGroup, localOnlyGroup, privacyGroup, dataGroup, legalGroup, accountGroup, developerGroup, groupCount };

using SquareColor = IconSquare::Color;

const SquareColor gray = [](const CustomColorScheme &s) { return s.accentGray; };

QWidget *trailingIcon(IconData icon)
{
    return new IconGlyph(icon, 20, [](const CustomColorScheme &s) { return s.textTertiary; });
}
QWidget *arrow() { return trailingIcon(CIcons::caretRight); }

// A bold value that follows the local settings record (the theme's or the language's name). It
// reads the record once it is shown inside the window's provider scope.
class SettingValueText : public TextSpanView {
public:
    using Text = std::function<UiText(foundation::ProviderContainer &)>;

    // The base starts with an empty span; the first text arrives when the listener below fires.
    explicit SettingValueText(Text text) : TextSpanView([](const CustomColorScheme &) { return TextSpan{}; })
    {
        ConsumerView::bind(this, [this, text = std::move(text)](ViewRef &ref) {
            // Firing at once supplies the initial text, and later changes of the record refresh
            // it. The record passed in is ignored: the text function reads through the container,
            // so it can combine the record with other providers. The container is captured by
            // reference and must outlive the listener.
            ref.listen(
                localSettingsNProvider, [this, text, &container = ref.container()](const LocalSettings &) { show(text(container)); },
                {.fireImmediately = true});
        });
    }

private:
    void show(const UiText &text)
    {
        // The style is looked up from the scheme whenever the span is built, so the text is not
        // tied to the colours of one theme.
        setBuilder([text](const CustomColorScheme &s) { return TextSpan{text, s.textStyles.bold14Primary(), {}}; });
    }
};

// One setting: bold title, subtitle, the icon on a big square in front and the trailing view.
COptionTile *settingRow(const char *name, const UiText &title, const UiText &subtitle, IconData icon, const SquareColor &square,
                        QWidget *trailing, std::function<void()> onTap)
{
    // Rows whose trailing view is a switch pass an empty onTap, as does the backup row during an
    // export.
    auto *row = new COptionTile(title, {.titleStyle = COptionTitleStyleType::bold,
                                        .leading = new IconSquare(CColoredButtonType::big, square, icon,
                                                                  [](const CustomColorScheme &s) { return s.textPrimary; }),
                                        .trailing = trailing,
                                        .subtitle = subtitle,
                                        .onTap = std::move(onTap)});
    row->setObjectName(QLatin1String(name));
    return row;
}

UiText themeName(AppThemeMode mode)
{
    // The system mode breaks out to the last return, which also catches a value outside the enum.
    // With no default label, a compiler can warn when a mode is added and not handled here.
    switch (mode) {
    case AppThemeMode::light: return localised(&Translations::themeLight);
    case AppThemeMode::dark: return localised(&Translations::themeDark);
    case AppThemeMode::system: break;
    }
    return localised(&Translations::themeSystem);
}

// "System Default (English)" while no language is stored, else the stored language's name.
UiText languageText(const std::optional<QString> &stored, const QString &current)
{
    // The choice is made inside the translation function, so the text can be rebuilt from another
    // table after a language switch. Both arguments are captured by value because the function may
    // run after this one has returned. A stored "cs" gives the Czech language's name alone,
    // without the system-default wording.
    return localised([stored, current](const Translations &t) {
        return stored ? languageDisplayName(t, *stored)
                      : t.systemDefault() + QStringLiteral(" (") + languageDisplayName(t, current) + QLatin1Char(')');
    });
}

// The privacy group: composed like a form section, the crash-report switch (where the platform
// reports crashes) above the note.
QWidget *privacySection()
{
    const bool reportsCrashes = firebase_platform_support::supportsFirebaseCrashlytics();
    auto *label = new CLabel(localised(&Translations::privacy));
    // Stays null where the platform has no crash reporting, and the column below is given that
    // null in place of a row.
    QWidget *crashRow = nullptr;
    if (reportsCrashes) {
        auto *crashSwitch = new SettingSwitch([](const LocalSettings &s) { return s.isCrashlyticsEnabled; },
                                              [](LocalSettingsRepository &r, bool on) { return r.setCrashlyticsEnabled(on); });
        crashRow = settingRow("crashReportsRow", localised(&Translations::crashReports), localised(&Translations::crashReportsDescription),
                              screen_icons::bug, IconSquare::role(&CustomColorScheme::red), crashSwitch, {});
    }
    auto *note = TextSpanView::plain(localised(&Translations::privacyNote), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    note->setObjectName(QStringLiteral("privacyNote"));
    // Under the crash row the note needs no top margin of its own; alone in the card it gets the
    // large margin on all four sides.
    const QMargins notePadding(Spacing::large, reportsCrashes ? 0 : Spacing::large, Spacing::large, Spacing::large);
    auto *card = new CSurface(CSurfaceType::card, Column{crashRow, padded(notePadding, note)}.widget());
    // The card's own padding is cleared because the note brings its margins with it and would
    // otherwise be inset twice.
    card->setPadding({});
    return Column{label, card}.spacing(Spacing::small).widget();
}

} // namespace

QString languageDisplayName(const Translations &texts, const QString &languageCode)
{
    // Codes are compared exactly, so "EN" or "en_US" comes back unchanged and not as the name of
    // English.
    if (languageCode == QLatin1String("cs"))
        return texts.languageCzech();
    if (languageCode == QLatin1String("en"))
        return texts.languageEnglish();
    return languageCode;
}

SettingsPageBody::SettingsPageBody(SettingsPageActions actions, bool exporting, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_exporting(exporting)
{
    setObjectName(QStringLiteral("settingsPageBody"));
    // The callbacks are taken from the member, because the constructor's parameter has already
    // been moved from.
    const SettingsPageActions &a = m_actions;
    // The list starts with null entries that are assigned by index below; each index needs its
    // section before the loop wraps them.
    QList<QWidget *> sections(groupCount);

    auto *theme = new SettingValueText([](foundation::ProviderContainer &c) { return themeName(c.read(localSettingsNProvider).themeMode); });
    theme->setObjectName(QStringLiteral("themeValue"));
    // The stored language may be absent, so the locale in effect is read too, to name the language
    // behind the system default. The text is refreshed by the settings listener, not by the locale
    // provider itself.
    auto *language = new SettingValueText([](foundation::ProviderContainer &c) {
        return languageText(c.read(localSettingsNProvider).locale, c.read(currentLocaleProvider).languageCode());
    });
    language->setObjectName(QStringLiteral("languageValue"));
    sections[basicGroup] = new CFormSection(
        localised(&Translations::basicSettings),
        {settingRow("themeRow", localised(&Translations::theme), localised(&Translations::themeDescription), screen_icons::palette, gray, theme, a.onThemeTap),
         settingRow("languageRow", localised(&Translations::language), localised(&Translations::languageDescription), screen_icons::translate, gray, language,
                    a.onLanguageTap),
         settingRow("licensesRow", localised(&Translations::licenses), localised(&Translations::licensesDescription), screen_icons::fileText, gray, arrow(),
                    a.onLicensesTap)});
    sections[helpGroup] = new CFormSection(
        localised(&Translations::help), {settingRow("featureTourRow", localised(&Translations::featureTour),
                                                    localised(&Translations::featureTourDescription), screen_icons::graduationCap, IconSquare::role(&CustomColorScheme::orange), arrow(),
                                                    a.onFeatureTourTap)});
    // The stored flag is optional, and a flag that was never set counts as off.
    auto *verify = new SettingSwitch([](const LocalSettings &s) { return s.localOrganizationDoesVerification.value_or(false); },
                                     [](LocalSettingsRepository &r, bool on) { return r.setLocalOrganizationDoesVerification(on); });
    sections[localOnlyGroup] = new CFormSection(
        localised(&Translations::localOnlySettings),
        {settingRow("enableSyncRow", localised(&Translations::enableSync), localised(&Translations::enableSyncDescription), screen_icons::cloudArrowUp,
                    IconSquare::role(&CustomColorScheme::primary), arrow(), a.onEnableSyncTap),
         settingRow("verifyItemsRow", localised(&Translations::verifyItems), localised(&Translations::verifyItemsDescription), screen_icons::scan, gray,
                    verify, {})});
    sections[privacyGroup] = privacySection();
    m_backupSlot = new QWidget;
    // Even an empty column gives the slot its layout, which buildBackupRow() uses without a check,
    // so this has to come before the first call to it.
    Column{}.attachTo(m_backupSlot); // the backup row is replaced while an export runs
    sections[dataGroup] = new CFormSection(localised(&Translations::dataManagement), {m_backupSlot});
    sections[legalGroup] = new CFormSection(
        localised(&Translations::legal),
        {settingRow("privacyPolicyRow", localised(&Translations::privacyPolicy), localised(&Translations::privacyPolicyDescription), screen_icons::shieldCheck,
                    IconSquare::role(&CustomColorScheme::purple), trailingIcon(screen_icons::arrowSquareOut), a.onPrivacyPolicyTap),
         settingRow("termsOfServiceRow", localised(&Translations::termsOfService), localised(&Translations::termsOfServiceDescription), screen_icons::scroll,
                    IconSquare::role(&CustomColorScheme::purple), trailingIcon(screen_icons::arrowSquareOut), a.onTermsOfServiceTap)});
    sections[accountGroup] = new CFormSection(
        localised(&Translations::account), {settingRow("deleteAccountRow", localised(&Translations::deleteAccount),
                                                       localised(&Translations::deleteAccountDescription), screen_icons::trash, IconSquare::role(&CustomColorScheme::red),
                                                       trailingIcon(screen_icons::envelopeSimple), a.onDeleteAccountTap)});
    sections[developerGroup] = new CFormSection(
        localised(&Translations::developer), {settingRow("logsRow", localised(&Translations::logs), localised(&Translations::logsDescription),
                                                         screen_icons::terminal, gray, arrow(), a.onLogsTap)});
    buildBackupRow();

    QList<LayoutItem> groups;
    for (int index = 0; index < groupCount; ++index) {
        // The delay comes from the fixed index, so the local-only group takes up its turn even
        // while hidden, and the groups after it keep their timing.
        auto *group = new CEntryWrapper(sections[index], CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
        group->setObjectName(QStringLiteral("settingsGroup%1").arg(index));
        m_groups.append(group);
        groups << group;
    }
    // The stretch takes up spare height, which keeps the groups together at the top of a tall
    // window.
    groups << stretch();
    Column(groups).spacing(groupGap).margins(padding).attachTo(this);
    // Shown once the record says that nobody is signed in.
    m_groups[localOnlyGroup]->setVisible(false);
    ConsumerView::bind(this, [this](ViewRef &ref) {
        // Just the presence of a session is selected, since other settings do not matter here.
        // Firing at once settles the visibility without waiting for a change.
        ref.listen(localSettingsNProvider.select([](const LocalSettings &s) { return s.session.has_value(); }),
                   [this](const bool &signedIn) { m_groups[localOnlyGroup]->setVisible(!signedIn); }, {.fireImmediately = true});
    });
}

QWidget *SettingsPageBody::group(int index) const
{
    // An index out of range yields null, so group(8) or group(-1) must be expected to return no
    // widget.
    return m_groups.value(index);
}

void SettingsPageBody::setExporting(bool exporting)
{
    // A repeated call with the same state would replace the row for nothing and start its spinner
    // afresh.
    if (exporting == m_exporting)
        return;
    m_exporting = exporting;
    buildBackupRow();
}

void SettingsPageBody::buildBackupRow()
{
    // The old row may be the one whose tap is running: it goes once that has returned.
    if (m_backupRow) {
        // Deletion waits for the event loop, so the old row is hidden now; otherwise both rows
        // would show in the slot until then.
        m_backupRow->hide();
        m_backupRow->deleteLater();
    }
    QWidget *trailing = m_exporting ? static_cast<QWidget *>(new CLoadingIndicator(CLoadingIndicatorSize::medium)) : arrow();
    // The empty handler during an export keeps a second tap from starting another one. Afterwards
    // the callback is copied from m_actions again, which is why the actions are kept for the life
    // of the body.
    m_backupRow = settingRow("manualBackupRow", m_exporting ? localised(&Translations::exportingData) : localised(&Translations::manualBackup),
                             localised(&Translations::manualBackupDescription), screen_icons::export_, IconSquare::role(&CustomColorScheme::green), trailing,
                             m_exporting ? std::function<void()>() : m_actions.onManualBackupTap);
    // Adding the row to the slot's layout also makes it a child of the slot, so it is deleted with
    // the body if it is never replaced.
    m_backupSlot->layout()->addWidget(m_backupRow);
}

} // namespace tovrik
