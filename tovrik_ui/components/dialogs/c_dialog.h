#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tovrik_ui {

class CDialogHeader;
class CDialogActions;
class CDialogPresentation;

// The one dialog look: a card (radius 24, at most 400 wide) with a coloured header carrying the
// close button and title, then 16 in from the sides: a gap of 16, the message and/or styled
// message, a gap of 24 only when message, styled message and content are all given, the
// content, a gap of 24 and the actions row; 16 below. Shown with showCDialog; the close button
// closes the presentation it is shown in.
class CDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 400;

    struct Config {
        UiText title;
        std::optional<UiText> message;
        TextSpanBuilder messageSpan;
        QWidget *content = nullptr;
        QList<QWidget *> actions;
        CSurfaceType surfaceType = CSurfaceType::card;
    };
    explicit CDialog(const Config &config, QWidget *parent = nullptr);

    CDialogHeader *header() const { return m_header; }
    CDialogActions *actions() const { return m_actions; }
    // Closes the presentation showing this dialog (nothing when it is not shown).
    void close();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    friend class CDialogPresentation;
    CDialogHeader *m_header;
    CDialogActions *m_actions;
    QPointer<CDialogPresentation> m_presentation;
};

// The modal presentation of a dialog: a dimming barrier over the whole window with the dialog
// centred, 40 from the sides and 24 from top and bottom at least; it blocks input to the window
// below, closes on a tap on the barrier or on Escape, and deletes itself (and the dialog) when
// closed. It takes the keyboard focus while it shows: Tab and Backtab go round the dialog's own
// controls only, and the focus goes back where it was when the dialog closes. The frame it
// shows is a CDialog, or any content of the caller's (a plain dialog frame, at most 400 wide).
class CDialogPresentation : public QWidget {
    Q_OBJECT
public:
    static constexpr int insetH = 40, insetV = 24;

    CDialogPresentation(QWidget *frame, QWidget *window);
    // The CDialog shown (null for other content).
    CDialog *dialog() const { return qobject_cast<CDialog *>(m_frame); }
    QWidget *frame() const { return m_frame; }
    // The presentation showing `widget` (null when it is in none).
    static CDialogPresentation *of(const QWidget *widget);
    // Completes when the dialog has been closed.
    QFuture<void> closed() { return m_closed.future(); }
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    bool onBarrier(QPointF position) const;

    QWidget *m_frame;
    QPointer<QWidget> m_previousFocus;
    QPromise<void> m_closed;
    bool m_barrierPressed = false;
};

// Shows `dialog` over `context`'s window.
CDialogPresentation *showCDialog(QWidget *context, CDialog *dialog);
// Shows the caller's own content in the plain dialog frame over `context`'s window; a control
// inside closes it with CDialogPresentation::of(control)->dismiss().
CDialogPresentation *showDialogFrame(QWidget *context, QWidget *content);

} // namespace tovrik_ui
