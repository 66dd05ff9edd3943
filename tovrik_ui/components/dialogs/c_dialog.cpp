/*
 * Builds the dialog card and runs its modal presentation. The presentation takes the frame as its
 * child, covers the window, centres the frame and takes the keyboard focus. The close button
 * (through CDialog::close()), a tap on the barrier and Escape all end in dismiss(), which gives
 * the focus back, hides the presentation, finishes the future and then schedules deletion, in that
 * order.
 */
#include "tovrik_ui/components/dialogs/c_dialog.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog_actions.h"
#include "tovrik_ui/components/dialogs/c_dialog_header.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/focus_within.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tovrik_ui {

CDialog::CDialog(const Config &config, QWidget *parent) : QWidget(parent)
{
    // The dialog paints nothing of its own: the card's shadow may reach past its edges.
    BoxShadowCaster::letShadowsThrough(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *surface = new CSurface(CSurfaceType::card);
    surface->setRadius(24);
    surface->setPadding(QMargins(0, 0, 0, 16));
    outer->addWidget(surface);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new CDialogHeader(config.title, config.surfaceType, [this] { close(); });
    layout->addWidget(m_header);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("column"));
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(16, 0, 16, 0);
    col->setSpacing(0);
    col->addSpacing(16);
    if (config.message) {
        auto *message = TextSpanView::plain(*config.message, [](const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }, true);
        message->setObjectName(QStringLiteral("message"));
        col->addWidget(message);
    }
    if (config.messageSpan) {
        auto *span = new TextSpanView(config.messageSpan, true);
        span->setObjectName(QStringLiteral("messageSpan"));
        col->addWidget(span);
    }
    if (config.message && config.messageSpan && config.content)
        col->addSpacing(24);
    if (config.content)
        col->addWidget(config.content);
    col->addSpacing(24);
    m_actions = new CDialogActions(config.actions);
    col->addWidget(m_actions);
    layout->addWidget(column);
    surface->setChild(body);
    setMaximumWidth(maxWidth);
    // The text wraps, so the height depends on the width; the flag tells an enclosing layout to
    // ask heightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CDialog::close()
{
    if (m_presentation)
        m_presentation->dismiss();
}

int CDialog::heightForWidth(int width) const
{
    return layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
}

QSize CDialog::sizeHint() const { return {maxWidth, heightForWidth(maxWidth)}; }

CDialogPresentation::CDialogPresentation(QWidget *frame, QWidget *window) : QWidget(window), m_frame(frame)
{
    // Started here and finished in dismiss(), so the future from closed() stays running for as
    // long as the dialog is up.
    m_closed.start();
    frame->setParent(this);
    // A CDialog needs this back pointer for its close() to work, and its constructor has already
    // let shadows through; other content gets that done here.
    if (CDialog *shown = dialog())
        shown->m_presentation = this;
    else
        BoxShadowCaster::letShadowsThrough(frame);
    // No layout sizes the presentation along with the window, so it has to watch the window's
    // resize events itself.
    window->installEventFilter(this);
    place();
    show();
    raise();
    frame->show();
    // Keys go to the dialog, not to what lies under the barrier. The popup reason keeps a
    // keyboard focus ring of the widget below for when the focus comes back.
    m_previousFocus = QApplication::focusWidget();
    setFocus(Qt::PopupFocusReason);
}

// Hiding makes a second call return at once while the deletion is still pending, so the promise is
// finished only once.
void CDialogPresentation::dismiss()
{
    if (!isVisible())
        return;
    // The focus goes back where it was, unless it has moved on elsewhere meanwhile.
    const QWidget *focus = QApplication::focusWidget();
    if (m_previousFocus && m_previousFocus->isVisible() && (!focus || isAncestorOf(focus)))
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    // Hidden before the future finishes, so whatever waits on closed() finds the dialog off the
    // screen.
    hide();
    m_closed.finish();
    // The call may come from a button inside the dialog whose handler is still running, so
    // deletion waits for the event loop.
    deleteLater();
}

// In a 360 x 640 window the frame is 360 - 80 = 280 wide at x 40, and at most 640 - 48 = 592 high;
// in a 1000-wide window it is 400 wide at x 300. The inner max() keeps a tiny window from giving a
// negative size.
void CDialogPresentation::place()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    const int width = std::min(CDialog::maxWidth, std::max(0, window->width() - 2 * insetH));
    const int wanted = m_frame->hasHeightForWidth() ? m_frame->heightForWidth(width) : m_frame->sizeHint().height();
    const int height = std::min(wanted, std::max(0, window->height() - 2 * insetV));
    m_frame->setGeometry((window->width() - width) / 2, (window->height() - height) / 2, width, height);
}

bool CDialogPresentation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

bool CDialogPresentation::onBarrier(QPointF position) const { return !m_frame->geometry().contains(position.toPoint()); }

void CDialogPresentation::mousePressEvent(QMouseEvent *event)
{
    // A tap needs both its press and its release on the barrier, so a drag that starts in the
    // dialog and ends outside does not close it.
    m_barrierPressed = event->button() == Qt::LeftButton && onBarrier(event->position());
    event->accept();
}

void CDialogPresentation::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_barrierPressed && event->button() == Qt::LeftButton && onBarrier(event->position());
    m_barrierPressed = false;
    event->accept();
    if (tapped)
        dismiss();
}

void CDialogPresentation::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        dismiss(); // as a tap on the barrier
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt passes Tab from a focused child up through its parents to this method. Returning true
// whatever happened ends the search here, so the focus cannot move on to the window below.
bool CDialogPresentation::focusNextPrevChild(bool next)
{
    moveFocusWithin(m_frame, next);
    return true;
}

void CDialogPresentation::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(0x8A000000));
}

// The walk begins with the widget itself, so a presentation finds itself, and a null widget gives
// null.
CDialogPresentation *CDialogPresentation::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *presentation = qobject_cast<CDialogPresentation *>(const_cast<QWidget *>(w)))
            return presentation;
    return nullptr;
}

CDialogPresentation *showCDialog(QWidget *context, CDialog *dialog) { return new CDialogPresentation(dialog, context->window()); }

CDialogPresentation *showDialogFrame(QWidget *context, QWidget *content) { return new CDialogPresentation(content, context->window()); }

} // namespace tovrik_ui
