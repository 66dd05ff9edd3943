#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QPointer>
#include <QWidget>

namespace tovrik {

// The bulk-insert wizard as a page of a modal sheet (the desktop sidebar's way in): the header
// titled "Bulk Insert" with the close button (and the back button when `canBack`), over one box
// as high as the sheet's view leaves below what comes before it (400 when nothing is left), inset
// 16, holding the wizard, whose Cancel runs `onClose`.
class BulkInsertSheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "bulk_insert_sheet_page";
    static constexpr int fallbackBodyHeight = 400;

    BulkInsertSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                        std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

// Opens the wizard as the desktop sidebar does: in the desktop layout as this sheet page in a modal
// sheet (no back button, Cancel and close close the sheet), on narrow windows by pushing
// BulkInsertRoute.
void openBulkInsert(QWidget *context);

// A box that takes the height its scrolling view has left below the box's top (`fallback` when
// none is left, or outside a scrolling view).
class ViewportFillBox : public QWidget {
    Q_OBJECT
public:
    ViewportFillBox(QWidget *child, int fallback, QWidget *parent = nullptr);

    // The height for a viewport `viewportHeight` high with `extentBefore` of content above the box.
    static int heightFor(double viewportHeight, double extentBefore, int fallback);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void fit();

    int m_fallback;
    QPointer<QWidget> m_viewport;
};

} // namespace tovrik
