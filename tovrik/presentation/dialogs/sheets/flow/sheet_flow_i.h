#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"

#include <QPointer>

#include <functional>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class CustomColorScheme;
class PagedModalSheet;
} // namespace tovrik_ui

namespace tovrik {

// A multi-page flow inside one open sheet: build() gives its first page, and the flow pushes the
// next pages onto `modal` from what the user chooses. Every page of the flow closes the whole
// sheet through `onClose`; the first page has a back button only when the flow was pushed onto
// another sheet (`canBack`).
class SheetFlowI {
public:
    SheetFlowI(tovrik_ui::PagedModalSheet *modal, std::function<void()> onClose, const tovrik_ui::CustomColorScheme &colorScheme,
               bool canBack)
        : m_modal(modal), m_onClose(std::move(onClose)), m_colorScheme(&colorScheme), m_canBack(canBack)
    {
    }
    virtual ~SheetFlowI() = default;

    virtual tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const = 0;

    tovrik_ui::PagedModalSheet *modal() const { return m_modal; }
    const std::function<void()> &onClose() const { return m_onClose; }
    const tovrik_ui::CustomColorScheme &colorScheme() const { return *m_colorScheme; }
    bool canBack() const { return m_canBack; }

private:
    QPointer<tovrik_ui::PagedModalSheet> m_modal;
    std::function<void()> m_onClose;
    const tovrik_ui::CustomColorScheme *m_colorScheme;
    bool m_canBack;
};

} // namespace tovrik
