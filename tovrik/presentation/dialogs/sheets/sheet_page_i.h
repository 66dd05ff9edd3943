#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The header of a sheet page: `title` on one line, the back button when `canBack` (running
// `onBack` when given, else popping the page), at the right the extra controls followed by the
// close button (running `onClose`), the grab bar above the title and the subtitle below it. A
// value: page builders keep a copy, never the page.
struct SheetHeader {
    // Between the title row and a subtitle view.
    static constexpr int subtitleGap = 8;

    bool canBack = false;
    std::function<void()> onBack{};
    std::function<void()> onClose{};

    QWidget *build(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls = {},
                   const std::optional<tovrik_ui::UiText> &subtitle = std::nullopt) const;
    // The same with a subtitle view of the page's own (a styled subtitle; none for no subtitle).
    QWidget *build(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls, QWidget *subtitleView) const;

private:
    QWidget *make(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls,
                  const std::optional<tovrik_ui::UiText> &subtitle, QWidget *bottom) const;
};

// The base of every page of a sheet: an immutable holder of the page's inputs whose build()
// makes the kit's sheet page (one of tovrik_ui/modal_sheet_pages). What a page edits lives in the
// provider container (mostly in a family keyed by the page's fixed id), never in the page; the
// page object may go once build() has returned, so its builders capture copies, not the page.
//
// The first page of a sheet has no back button; a page pushed onto another has one (canBack),
// which pops it, or runs onBackOverride when given. onClose is run by the close button and, on
// the first page, by cancel buttons: normally it closes the whole sheet that holds the page.
class SheetPageI {
public:
    SheetPageI(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
               std::function<void()> onBackOverride = {});
    virtual ~SheetPageI();

    // The kit page for `container` (the container of the view that opened the sheet).
    virtual tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const = 0;

    const tovrik_ui::CustomColorScheme &colorScheme() const { return *m_colorScheme; }
    bool canBack() const { return m_canBack; }
    const std::function<void()> &onBackOverride() const { return m_onBackOverride; }
    const std::function<void()> &onClose() const { return m_onClose; }

    // This page's header controls, for its top bar builder:
    //   [header = header()](tovrik_ui::ViewRef &) { return header.build(title); }
    SheetHeader header() const { return {m_canBack, m_onBackOverride, m_onClose}; }

private:
    const tovrik_ui::CustomColorScheme *m_colorScheme;
    bool m_canBack;
    std::function<void()> m_onClose;
    std::function<void()> m_onBackOverride;
};

} // namespace tovrik
