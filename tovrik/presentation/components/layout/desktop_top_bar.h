#pragma once

#include "foundation/providers/provider_subscription.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>

class QBoxLayout;

namespace tovrik_ui {
class CButton;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

class ItemsSearchField;

// The bar at the top of the desktop items screen: the title, the search field, the filter button
// with the number of active filters and the create button. Its content width decides the mode:
// compact below 800 (smaller title and gap, no spacer, no icon on the create button, a small
// filter button), narrow below 600 (no title either).
class DesktopTopBar : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int compactBelow = 800, narrowBelow = 600, searchMaxWidth = 400;

    explicit DesktopTopBar(std::function<void()> onCreate, QWidget *parent = nullptr);
    ~DesktopTopBar() override;

    bool isCompact() const { return m_compact; }
    bool isNarrow() const { return m_narrow; }
    ItemsSearchField *searchField() const { return m_search; }
    tovrik_ui::CButton *createButton() const { return m_create; }
    // The filter button's view (rebuilt when the count or the mode changes).
    QWidget *filterButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyMode();
    void rebuildFilterButton();
    void openFilterSheet();

    QBoxLayout *m_row;
    tovrik_ui::TextSpanView *m_title;
    QWidget *m_titleGap;
    ItemsSearchField *m_search;
    QWidget *m_spacer;
    QWidget *m_filterSlot;
    QWidget *m_filter = nullptr;
    tovrik_ui::CButton *m_create;
    bool m_compact = false;
    bool m_narrow = false;
    bool m_modeKnown = false;
    bool m_bound = false; // in a scope, following the filter count
};

} // namespace tovrik
