#include "tovrik_ui/animation/c_heroine_wrapper.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CHeroineWrapper::CHeroineWrapper(const QString &tag, QWidget *child, QWidget *parent)
    : QWidget(parent), tag_(tag), child_(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void CHeroineWrapper::setInFlight(bool inFlight)
{
    if (inFlight == inFlight_)
        return;
    inFlight_ = inFlight;
    if (inFlight) {
        QSizePolicy policy = child_->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        child_->setSizePolicy(policy);
        // A child its page hid on purpose stays hidden afterwards.
        hidChild_ = !child_->isHidden();
        child_->hide();
    } else if (hidChild_) {
        child_->show();
        hidChild_ = false;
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
