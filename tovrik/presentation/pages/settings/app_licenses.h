#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tovrik {

// One licence the application ships: what it covers and the licence file's text.
struct ShippedLicense {
    QString component;
    QString text;
};

// The licences of what the application ships (the bundled fonts), read from the compiled-in
// licence files.
QList<ShippedLicense> shippedLicenses();

// Opens the licences page in a sheet: the application's icon and name over each shipped licence.
void showAppLicenses(QWidget *context);

} // namespace tovrik
