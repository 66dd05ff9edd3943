#pragma once

#include "tovrik/i18n/rich_text.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <variant>

namespace tovrik {

// What a text with parameters answers: a text, or a rich text for the keys with styled runs.
using FormattedText = std::variant<QString, RichText>;

// The text of a formatted result (a rich text's runs joined).
QString toPlainText(const FormattedText &text);

// The value of one key as the key-path lookup of a text table answers it: the text of a plain
// key, or a function of the key's named arguments for a key with parameters.
class TextValue {
public:
    // Takes the arguments by name: numbers, texts and values as any QVariant; builders as
    // RunBuilder or NumberRunBuilder and spans as TextRun, wrapped with QVariant::fromValue.
    // A missing argument or one the key does not name throws std::invalid_argument.
    using Function = std::function<FormattedText(const QVariantMap &arguments)>;

    explicit TextValue(QString text) : m_value(std::move(text)) {}
    explicit TextValue(Function function) : m_value(std::move(function)) {}

    bool isFunction() const { return std::holds_alternative<Function>(m_value); }

    // The text of a plain key; throws std::logic_error for a key with parameters.
    const QString &text() const;

    // Formats a key with parameters; a plain key answers its text whatever the arguments.
    FormattedText operator()(const QVariantMap &arguments = {}) const;

private:
    std::variant<QString, Function> m_value;
};

} // namespace tovrik
