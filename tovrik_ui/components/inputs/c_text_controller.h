#pragma once

#include <QObject>
#include <QString>

namespace tovrik_ui {

// The text of one or more text inputs, owned by the caller: every input bound to it shows its text
// and writes what the user types into it, so inputs that share a controller show the same text.
// An input never deletes the controller it was given, and a controller that goes first leaves its
// inputs with the text they had.
class CTextController : public QObject {
    Q_OBJECT
public:
    explicit CTextController(QString text = {}, QObject *parent = nullptr) : QObject(parent), m_text(std::move(text)) {}

    const QString &text() const { return m_text; }
    // Sets the text (nothing happens when it is the same).
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }
    void clear() { setText({}); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace tovrik_ui
