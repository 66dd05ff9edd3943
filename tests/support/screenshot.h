#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

// When ORDOVA_SCREENSHOT_DIR is set, saves what `widget` draws (at twice the logical size, so a
// reviewer can read it) as "<dir>/<name>-<variant>.png" and answers the file; otherwise does
// nothing and answers an empty text. Widget tests call it for each component they render, with
// the variant naming the colour scheme ("light" or "dark").
QString saveScreenshot(QWidget &widget, const QString &name, const QString &variant);

// What `widget` draws, at `scale` times its logical size: the picture saveScreenshot saves.
QImage renderScreenshot(QWidget &widget, qreal scale);

} // namespace testsupport
