/*
 * Hides and restores the wrapped child around a flight and finds wrappers by tag among a page's
 * descendants.
 */
#include "tovrik_ui/animation/c_heroine_wrapper.h"

namespace tovrik_ui {

CHeroineWrapper::CHeroineWrapper(const QString &tag, QWidget *child, QWidget *parent)
    : MotionWrapper(child, parent), m_tag(tag)
{
}

void CHeroineWrapper::setInFlight(bool inFlight)
{
    // A repeated true must not get through: it would find the child already hidden, clear
    // m_hidChild, and the child would never be shown again.
    if (inFlight == m_inFlight)
        return;
    m_inFlight = inFlight;
    if (inFlight) {
        // Keeps the layout from closing the gap, which would shift the page and the flight's
        // target.
        QSizePolicy policy = child()->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        child()->setSizePolicy(policy);
        // A child its page hid on purpose stays hidden afterwards.
        m_hidChild = !child()->isHidden();
        child()->hide();
    } else if (m_hidChild) {
        child()->show();
        m_hidChild = false;
    }
}

QList<CHeroineWrapper *> CHeroineWrapper::findIn(QWidget *page, const QString &tag)
{
    QList<CHeroineWrapper *> found;
    if (!page)
        return found;
    for (CHeroineWrapper *w : page->findChildren<CHeroineWrapper *>()) {
        if (w->tag() == tag && w->isVisibleTo(page))
            found.append(w);
    }
    return found;
}

} // namespace tovrik_ui
