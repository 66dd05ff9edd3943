#pragma once

#include "tovrik/presentation/components/pickers/selection_icon_category.h"

#include "tovrik_ui/components/core/c_surface_type.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tovrik_ui {
class ScrollController;
}

namespace tovrik {

class CategoryListController;
class ThemedColoredIconButton;

// The picker's rail: one button per category (its first icon) on an input surface, 80 wide. The
// button of the category first visible in the list is orange; a tap scrolls the list to that
// category, and the highlight follows the scroll position, not the tap.
class SelectIconNavigation : public QWidget {
    Q_OBJECT
public:
    static constexpr int railWidth = 80;

    SelectIconNavigation(CategoryListController *listController, std::shared_ptr<tovrik_ui::ScrollController> scrollController,
                         tovrik_ui::CSurfaceType surfaceType, const QList<SelectionIconCategory> &categories,
                         QWidget *parent = nullptr);
    ~SelectIconNavigation() override;

    int currentIndex() const { return m_current; }
    const QList<ThemedColoredIconButton *> &buttons() const { return m_buttons; }

private:
    void onScrolled();

    QPointer<CategoryListController> m_listController;
    std::shared_ptr<tovrik_ui::ScrollController> m_scrollController;
    QMetaObject::Connection m_listener;
    QList<ThemedColoredIconButton *> m_buttons;
    int m_current = 0;
};

} // namespace tovrik
