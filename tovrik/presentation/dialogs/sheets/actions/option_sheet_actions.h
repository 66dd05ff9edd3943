/*
 * Sheet openers for picking a language, a theme, a member role or a member. A caller constructs
 * one with the widget it opens from, plus the data and callback the choice needs, and the
 * SheetAction base does the opening. The base gets what differs through the overrides: the log
 * lines for opening and closing, and firstPage(), which turns the stored values into the page
 * shown.
 */
#pragma once

#include "tovrik/domain/entities/member_user.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik_ui/texts/ui_text.h"

#include <functional>

namespace tovrik {

// Opens the language sheet; its page stores the language and closes the sheet itself.
class LanguageSelectionSheetAction : public SheetAction {
public:
    explicit LanguageSelectionSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening language selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed language selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    // Overridden for the language and theme sheets; the role and member actions below keep the
    // base class's answer.
    bool hidesDragHandle() const override { return false; }
};

// Opens the theme sheet; a tapped theme closes it.
class ThemeSelectionSheetAction : public SheetAction {
public:
    explicit ThemeSelectionSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening theme selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed theme selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
    bool hidesDragHandle() const override { return false; }
};

// Opens the role sheet for `currentRole`; a confirmed role closes it, then goes to `onSelected`.
class SelectRoleSheetAction : public SheetAction {
public:
    // The callback is taken by value and moved into the action, so the caller need not keep its
    // own copy.
    SelectRoleSheetAction(QWidget *context, std::function<void(MemberRole)> onSelected, MemberRole currentRole)
        : SheetAction(context), m_onSelected(std::move(onSelected)), m_currentRole(currentRole)
    {
    }

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening role selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed role selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    // May be empty: firstPage() wraps it in a lambda that tests it before the call, and a
    // confirmed role then only closes the sheet.
    std::function<void(MemberRole)> m_onSelected;
    // The role the page starts from. It is not updated by a choice; the new role reaches the
    // caller through m_onSelected alone.
    MemberRole m_currentRole;
};

// Opens the member sheet over `members`; a tapped member closes it, then goes to `onSelected`.
class SelectMemberSheetAction : public SheetAction {
public:
    // The list and texts are taken by value and moved in, so later changes to the caller's list do
    // not alter what the sheet offers.
    SelectMemberSheetAction(QWidget *context, QList<MemberUser> members, std::function<void(const MemberUser &)> onSelected,
                            tovrik_ui::UiText title, tovrik_ui::UiText description)
        : SheetAction(context), m_members(std::move(members)), m_onSelected(std::move(onSelected)), m_title(std::move(title)),
          m_description(std::move(description))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening member selection sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed member selection sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    QList<MemberUser> m_members;
    // May be empty, like the role callback. The member arrives by reference, so a receiver that
    // needs it later must copy it.
    std::function<void(const MemberUser &)> m_onSelected;
    tovrik_ui::UiText m_title;
    tovrik_ui::UiText m_description;
};

} // namespace tovrik
