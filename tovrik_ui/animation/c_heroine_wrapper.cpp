#include "tovrik_ui/animation/c_heroine_wrapper.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CHeroineWrapper::CHeroineWrapper(const QString &tag, QWidget *child, QWidget *parent)
    : QWidget(parent), m_tag(tag), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void CHeroineWrapper::setInFlight(bool inFlight)
{
    if (inFlight == m_inFlight)
        return;
    m_inFlight = inFlight;
    if (inFlight) {
        QSizePolicy policy = m_child->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_child->setSizePolicy(policy);
        // A child its page hid on purpose stays hidden afterwards.
        m_hidChild = !m_child->isHidden();
        m_child->hide();
    } else if (m_hidChild) {
        m_child->show();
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
