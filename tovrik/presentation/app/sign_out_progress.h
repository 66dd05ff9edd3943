#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>

namespace tovrik_ui {
class CButton;
class CSurface;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

// The layer a window shows while signing out waits (for the queued changes to go up, then for the
// server): it dims the window, takes every press and key meant for it, and shows a card with a
// turning indicator, "Logging out…", what it waits for and, while staying is still possible,
// "Stay signed in". Only its owner closes it.
class SignOutProgress : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 360;

    static SignOutProgress *show(QWidget *context);

    // What sign-out waits for now; with `onStay` the card offers to stay signed in.
    void setWaiting(const tovrik_ui::UiText &waitingFor, std::function<void()> onStay);
    QString waitingText() const;
    // The "Stay signed in" button, shown only while staying is possible.
    tovrik_ui::CButton *stayButton() const { return m_stay; }
    QRect cardRect() const;

    // Removes the layer (deleted later).
    void close();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit SignOutProgress(QWidget *window);
    void place();

    tovrik_ui::CSurface *m_card;
    tovrik_ui::TextSpanView *m_waiting;
    tovrik_ui::CButton *m_stay;
    std::function<void()> m_onStay;
    bool m_closed = false;
};

} // namespace tovrik
