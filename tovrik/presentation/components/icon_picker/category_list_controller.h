#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace tovrik_ui {
class LazyColumn;
class SegmentScrollView;
class TimedAnimation;
} // namespace tovrik_ui

namespace tovrik {

// The companion of a lazily built list whose entries differ in height: it tells which entries are
// visible and scrolls the list to an entry by its index, reading where the entry stands from the
// list's layout (exact for built entries, estimated for the others), so no entry in between has
// to be built first.
class CategoryListController : public QObject {
    Q_OBJECT
public:
    struct Range {
        int first = 0;
        int last = 0;
    };

    explicit CategoryListController(QObject *parent = nullptr);

    void attach(tovrik_ui::SegmentScrollView *view, tovrik_ui::LazyColumn *list);

    // The first and last entries with a visible part; none while the list is not laid out.
    std::optional<Range> visibleRange() const;

    // Scrolls over `durationMs` along `curve` until entry `index` stands at `alignment` (its leading
    // edge that fraction of the view's height below the top: -0.005 puts it just above the top, so
    // it is the first visible entry), or as far as the list can scroll.
    void animateTo(int index, int durationMs, std::function<qreal(qreal)> curve, qreal alignment);
    bool isAnimating() const;

private:
    int targetOffset() const;

    QPointer<tovrik_ui::SegmentScrollView> m_view;
    QPointer<tovrik_ui::LazyColumn> m_list;
    tovrik_ui::TimedAnimation *m_animation = nullptr;
    int m_index = 0;
    qreal m_alignment = 0;
    int m_from = 0;
};

} // namespace tovrik
