/*
 * Keeps a text controller and an outside value in step. Controller changes go out through
 * onChanged and open a typing period; values come in through setValue, which leaves the text alone
 * during that period.
 */
#include "tovrik/presentation/utils/synced_text_controller.h"

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"

namespace tovrik {

SyncedTextController::SyncedTextController(const QString &value, std::function<void(const QString &)> onChanged, QObject *owner)
    : QObject(owner), m_controller(new tovrik_ui::CTextController(value, this)), m_onChanged(std::move(onChanged)), m_value(value)
{
    connect(m_controller, &tovrik_ui::CTextController::textChanged, this, &SyncedTextController::controllerChanged);
}

SyncedTextController::~SyncedTextController()
{
    if (m_typingTimer)
        m_typingTimer->cancel();
}

void SyncedTextController::setValue(const QString &value)
{
    if (value == m_value)
        return;
    // Recorded even when the text is left alone, so passing the same value again returns above.
    m_value = value;
    if (m_typing || m_controller->text() == value)
        return;
    // Runs controllerChanged, which reports the value back and counts it as typing.
    m_controller->setText(value);
}

void SyncedTextController::controllerChanged(const QString &text)
{
    // Set before onChanged runs, so a setValue made inside the callback only records its value.
    m_typing = true;
    m_lastReported = text;
    if (m_typingTimer)
        m_typingTimer->cancel();
    // Each change restarts the wait: changes at 0 and 200 ms end the typing at 550 ms.
    m_typingTimer = tovrik_ui::AnimationClock::current()->singleShot(kTypingMs, this, [this] {
        if (m_controller->text() == m_lastReported)
            m_typing = false;
    });
    if (m_onChanged) {
        auto onChanged = m_onChanged; // the callback may rebuild the view and call setValue
        onChanged(text);
    }
}

} // namespace tovrik
