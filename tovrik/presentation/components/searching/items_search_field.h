#pragma once

#include "foundation/providers/provider_subscription.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

class SyncedTextController;

// The search field of the items screen (the mobile layout and the desktop top bar): a search icon
// in front, and while the field holds text a clear icon behind it that clears the search at once.
// Its text follows the items filter's search text (the stored one after a restart, a reset of the
// filter) and every edit goes to the filter, which applies it after its debounce.
class ItemsSearchField : public tovrik_ui::CTextInput {
    Q_OBJECT
public:
    explicit ItemsSearchField(tovrik_ui::CTextInputSize size, QWidget *parent = nullptr);
    ~ItemsSearchField() override;

private:
    // Follows the filter's query from the first show on.
    void bindQuery(tovrik_ui::ViewRef &ref);
    void textChanged(const QString &text);
    void clearSearch();

    SyncedTextController *m_sync = nullptr;
    // The text last handed to the filter (or last seen in it): an echo of it is not sent again.
    QString m_sent;
};

} // namespace tovrik
