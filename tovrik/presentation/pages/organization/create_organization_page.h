#pragma once

#include <QPointer>

#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/account/account_form.h"
#include "tovrik/presentation/pages/page_scaffold.h"

#include <functional>
#include <optional>

namespace tovrik_ui {
class COptionSelectTile;
class CSwitch;
} // namespace tovrik_ui

namespace tovrik {

// The texts of a usage type: its title and the line describing it.
namespace UsageTypeX {
tovrik_ui::UiText title(UsageType type);
tovrik_ui::UiText subtitle(UsageType type);
} // namespace UsageTypeX

// The form creating an organisation: its name (checked by validateName once pressed; the trimmed
// name is sent), the usage type whose template is seeded into it, and whether it verifies its
// items. The create button reads "Loading..." and ignores presses while SetupOrganizationUseCase
// runs; a failure shows its title and description under the name and keeps every value. A set-up
// that failed after the organisation was created is kept while the form is open, so the next
// press finishes that organisation instead of creating another. Success shows the "Organization
// created" bar and calls onSuccess.
class CreateOrganizationForm : public AccountForm {
    Q_OBJECT
public:
    // `page`: the content scrolls above the button and its note (the full page); otherwise one
    // column for a sheet that scrolls itself, the button and its note at its end until the sheet
    // takes them (takeActions()) to stand outside its scrolled area.
    CreateOrganizationForm(std::function<void()> onSuccess, bool page, QWidget *parent = nullptr);

    // The button and its note, taken out of the form once (none afterwards, and none on the full
    // page, where they already stand below the scrolled content).
    QWidget *takeActions();

    tovrik_ui::CTextInput *nameInput() const { return m_name; }
    tovrik_ui::CButton *button() const { return m_button; }
    tovrik_ui::CSwitch *verifySwitch() const { return m_verifySwitch; }
    UsageType usageType() const { return m_usageType; }
    bool verifyItems() const { return m_verifyItems; }
    void selectUsageType(UsageType type);
    void setVerifyItems(bool verify);
    // The organisation a failed set-up had already created (none before such a failure).
    const std::optional<Organization> &pendingOrganization() const { return m_created; }

    void submit();

protected:
    void loadingChanged() override;

private:
    std::function<void()> m_onSuccess;
    tovrik_ui::CTextInput *m_name = nullptr;
    tovrik_ui::CButton *m_button = nullptr;
    QPointer<QWidget> m_actions;
    tovrik_ui::CSwitch *m_verifySwitch = nullptr;
    QList<QPair<UsageType, tovrik_ui::COptionSelectTile *>> m_tiles;
    UsageType m_usageType = UsageType::home;
    bool m_verifyItems = false;
    std::optional<Organization> m_created;
};

// The page of CreateOrganizationRoute: a top bar "Create organization" with a back button over the
// form; success leaves the route.
class CreateOrganizationPage : public PageScaffold {
    Q_OBJECT
public:
    explicit CreateOrganizationPage(bool canPop, QWidget *parent = nullptr);
    CreateOrganizationForm *form() const { return m_form; }

private:
    CreateOrganizationForm *m_form;
};

// The form as a page of a sheet; success runs onClose.
class CreateOrganizationSheetPage final : public SheetPageI {
public:
    CreateOrganizationSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                std::function<void()> onBackOverride = {});
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

// The form from a page: from 768 wide a new sheet whose close leaves it, below that its route.
void openCreateOrganization(QWidget *context);

} // namespace tovrik
