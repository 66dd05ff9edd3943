#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace prentor {

// A failure of the printer or of talking to it; the message is a short English text.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// There is no link to a printer: never connected, closed, or lost while a step waited.
class PrinterNotConnectedError : public PrinterError {
public:
    PrinterNotConnectedError() : PrinterError(QStringLiteral("Printer not connected")) {}
};

} // namespace prentor
