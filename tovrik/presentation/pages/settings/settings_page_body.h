#pragma once

#include "foundation/providers/provider_subscription.h"
#include "tovrik_ui/constants/spacing.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace tovrik {

class Translations;

// What the settings ask of their host; each runs when its row is tapped.
struct SettingsPageActions {
    std::function<void()> onThemeTap{};
    std::function<void()> onLanguageTap{};
    std::function<void()> onLicensesTap{};
    std::function<void()> onPrivacyPolicyTap{};
    std::function<void()> onTermsOfServiceTap{};
    std::function<void()> onDeleteAccountTap{};
    std::function<void()> onManualBackupTap{};
    std::function<void()> onLogsTap{};
    std::function<void()> onFeatureTourTap{};
    std::function<void()> onEnableSyncTap{};
};

// The settings in titled groups, each entering with a fade-up staggered by its fixed index:
// basic settings (theme, language, licences), help (feature tour), "Local Only" (enable sync,
// verify items; only while not signed in), privacy (the crash-report switch where the platform
// reports crashes, and the note), data management (manual backup), legal, account and developer.
// It follows the local settings record; every action is left to the host. 16 of padding, groups
// 24 apart; the host scrolls it.
class SettingsPageBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = tovrik_ui::Spacing::large, groupGap = tovrik_ui::Spacing::xLarge;

    SettingsPageBody(SettingsPageActions actions, bool exporting, QWidget *parent = nullptr);

    // While a backup runs the backup row reads "Exporting data..." with a spinner and takes no tap.
    void setExporting(bool exporting);
    bool exporting() const { return m_exporting; }

    // The group at a fixed index (0 basic settings … 7 developer), as it enters.
    QWidget *group(int index) const;

private:
    void buildBackupRow();

    SettingsPageActions m_actions;
    bool m_exporting;
    QList<QWidget *> m_groups;
    QWidget *m_backupSlot = nullptr;
    QPointer<QWidget> m_backupRow;
};

// The name of a language in the active table: "cs" Czech, "en" English, any other code as it is.
QString languageDisplayName(const Translations &texts, const QString &languageCode);

} // namespace tovrik
