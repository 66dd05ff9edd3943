#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik_ui {
class CTextController;
class ClockTimer;
} // namespace tovrik_ui

namespace tovrik {

// A text field's controller kept equal to a value held elsewhere (a provider's state) without
// echo loops, for the life of the view that owns it:
// - every change of the controller's text (typed, or set from the value) is reported to
//   onChanged, and counts as typing for the next 350 ms;
// - setValue() with a value that differs from the previous one replaces the controller's text,
//   unless the user is typing then; a value skipped so is not applied later, only the next
//   different value is compared again. The cursor goes to the end of a replaced text.
// Callers store the reported text back into their state, which then changes nothing.
class SyncedTextController : public QObject {
public:
    static constexpr int kTypingMs = 350;

    SyncedTextController(const QString &value, std::function<void(const QString &)> onChanged, QObject *owner);
    ~SyncedTextController() override;

    // The controller to give to the field.
    tovrik_ui::CTextController *controller() const { return m_controller; }
    // The outside value after a rebuild of the view (the empty text for none).
    void setValue(const QString &value);
    bool isTyping() const { return m_typing; }

private:
    void controllerChanged(const QString &text);

    tovrik_ui::CTextController *m_controller;
    std::function<void(const QString &)> m_onChanged;
    QString m_value;
    bool m_typing = false;
    std::optional<QString> m_lastReported;
    std::shared_ptr<tovrik_ui::ClockTimer> m_typingTimer;
};

// A SyncedTextController living as long as `owner` (the view that shows the field).
inline SyncedTextController *useSyncedTextController(QObject *owner, const QString &value,
                                                     std::function<void(const QString &)> onChanged)
{
    return new SyncedTextController(value, std::move(onChanged), owner);
}

} // namespace tovrik
