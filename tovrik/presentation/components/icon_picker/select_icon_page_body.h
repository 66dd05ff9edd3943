#pragma once

#include "tovrik/presentation/components/pickers/selection_icon_category.h"

#include "tovrik_ui/components/core/c_surface_type.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tovrik_ui {
class CLabel;
class LazyColumn;
class ScrollController;
class SegmentScrollView;
} // namespace tovrik_ui

namespace tovrik {

class CategoryListController;
class LabeledIconSelect;
class SelectIconNavigation;

// The whole icon catalogue: a lazily built list of category blocks (each a vertical
// LabeledIconSelect, 32 apart, fading up in turn) beside the navigation rail, 16 apart. The
// selection shown is the one the caller passes (setSelectedIcon); a chosen icon goes to
// `onSelect`.
class SelectIconPageBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int blockGap = 32;

    SelectIconPageBody(QList<SelectionIconCategory> categories, tovrik_ui::IconData selectedIcon,
                       tovrik_ui::CSurfaceType surfaceType, std::function<void(const tovrik_ui::IconData &)> onSelect,
                       QWidget *parent = nullptr);
    ~SelectIconPageBody() override;

    void setSelectedIcon(const tovrik_ui::IconData &icon);

    CategoryListController *listController() const { return m_listController; }
    SelectIconNavigation *navigation() const { return m_navigation; }
    tovrik_ui::LazyColumn *list() const { return m_list; }
    tovrik_ui::SegmentScrollView *listView() const { return m_listView; }
    // The block of category `index` when it is built now, else null.
    LabeledIconSelect *block(int index) const;

private:
    QWidget *buildBlock(int index);
    int blockHeight(int index, int width) const;

    QList<SelectionIconCategory> m_categories;
    tovrik_ui::IconData m_selected;
    std::function<void(const tovrik_ui::IconData &)> m_onSelect;
    std::shared_ptr<tovrik_ui::ScrollController> m_scrollController;
    CategoryListController *m_listController;
    tovrik_ui::LazyColumn *m_list;
    tovrik_ui::SegmentScrollView *m_listView;
    SelectIconNavigation *m_navigation;
    tovrik_ui::CLabel *m_headerProbe;
};

} // namespace tovrik
