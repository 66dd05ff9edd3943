#pragma once

#include "support/event_loop.h"
#include "support/screenshot.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace testsupport {

// A window that hosts kit components or a screen for a test: it carries its own AppTheme (and the
// texts placed on it), paints the scheme's page background, and lays its content out with 16
// pixels around it (setMargins changes that). shoot() renders the host in the light and in the
// dark scheme and saves both screenshots (when asked for).
class ThemedHost : public QWidget {
public:
    explicit ThemedHost(const tovrik_ui::CustomColorScheme &scheme = tovrik_ui::lightColorScheme(), int width = 420)
    {
        m_theme = tovrik_ui::AppTheme::install(this, scheme);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(16, 16, 16, 16);
        m_layout->setSpacing(12);
        resize(width, 100);
    }

    tovrik_ui::AppTheme &theme() { return *m_theme; }
    void setMargins(int margins) { m_layout->setContentsMargins(margins, margins, margins, margins); }
    QVBoxLayout *column() { return m_layout; }
    template <typename W>
    W *add(W *widget, Qt::Alignment alignment = {})
    {
        m_layout->addWidget(widget, 0, alignment);
        return widget;
    }

    // Shows the host at its width and the height its content needs (or the fixed height given).
    void settle()
    {
        show();
        testsupport::drainEvents();
        int h = m_fixedHeight;
        if (h <= 0) {
            h = m_layout->hasHeightForWidth() ? m_layout->heightForWidth(width()) : m_layout->sizeHint().height();
            h = std::max(h, m_layout->minimumSize().height());
        }
        resize(width(), h);
        testsupport::drainEvents();
    }
    // Keeps the host at `height` (0: the height its content needs), as a screen's window is.
    void setFixedContentHeight(int height) { m_fixedHeight = height; }

    void shoot(const QString &name)
    {
        for (const auto *scheme : {&tovrik_ui::lightColorScheme(), &tovrik_ui::darkColorScheme()}) {
            m_theme->setScheme(*scheme);
            settle();
            testsupport::saveScreenshot(*this, name, scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        }
        m_theme->setScheme(tovrik_ui::lightColorScheme());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_theme->scheme().background); }

private:
    tovrik_ui::AppTheme *m_theme;
    QVBoxLayout *m_layout;
    int m_fixedHeight = 0;
};

} // namespace testsupport
