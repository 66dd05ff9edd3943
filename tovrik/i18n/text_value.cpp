/*
 * Unwraps the variants behind formatted results and lookup values. Callers that do not know which
 * kind a TextValue holds can use the call operator, which handles both, while text() throws for a
 * function.
 */
#include "tovrik/i18n/text_value.h"

#include <stdexcept>

namespace tovrik {

QString toPlainText(const FormattedText &text)
{
    if (const auto *plain = std::get_if<QString>(&text))
        return *plain;
    return std::get<RichText>(text).toPlainText();
}

const QString &TextValue::text() const
{
    if (const auto *plain = std::get_if<QString>(&m_value))
        return *plain;
    throw std::logic_error("TextValue::text: the key takes parameters; call it with its arguments");
}

FormattedText TextValue::operator()(const QVariantMap &arguments) const
{
    if (const auto *function = std::get_if<Function>(&m_value))
        return (*function)(arguments);
    return std::get<QString>(m_value);
}

} // namespace tovrik
