#pragma once

#include "tovrik_ui/animation/motion_wrapper.h"

#include <QString>

namespace tovrik_ui {

// Marks its child as a shared element with a tag (CHeroTags): when a route change shows another
// element with the same tag, CHeroineController flies it from its old to its new place. While a
// flight stands in for it, the child is hidden but keeps its room in the layout.
class CHeroineWrapper : public MotionWrapper {
    Q_OBJECT
public:
    CHeroineWrapper(const QString &tag, QWidget *child, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    // A list that hands its views other elements as it scrolls gives the wrapper the new tag.
    void setTag(const QString &tag) { m_tag = tag; }
    bool isInFlight() const { return m_inFlight; }
    void setInFlight(bool inFlight);

    // The shared elements with `tag` inside `page` that are shown when the page is.
    static QList<CHeroineWrapper *> findIn(QWidget *page, const QString &tag);

private:
    QString m_tag;
    bool m_inFlight = false;
    bool m_hidChild = false;
};

} // namespace tovrik_ui
