#pragma once

#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik {

// The flag of a language of the application in a rounded 32 × 24 box: the Czech flag for "cs",
// the British one for "en", a bold globe for any other code (the system's language).
class LanguageFlag : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    explicit LanguageFlag(QString languageCode, QWidget *parent = nullptr);

    const QString &languageCode() const { return m_code; }
    QSize sizeHint() const override { return {32, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
};

} // namespace tovrik
