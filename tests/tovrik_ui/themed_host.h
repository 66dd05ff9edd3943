#pragma once

#include "support/event_loop.h"
#include "support/screenshot.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace uikit_test {

// A window that hosts kit components for a test: it carries its own AppTheme, paints the
// scheme's page background, and lays its content out with 16 pixels around it. shoot() renders
// the host in the light and in the dark scheme and saves both screenshots (when asked for).
class ThemedHost : public QWidget {
public:
    explicit ThemedHost(const tovrik_ui::CustomColorScheme &scheme = tovrik_ui::lightColorScheme(), int width = 420)
    {
        theme_ = tovrik_ui::AppTheme::install(this, scheme);
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(16, 16, 16, 16);
        layout_->setSpacing(12);
        resize(width, 100);
    }

    tovrik_ui::AppTheme &theme() { return *theme_; }
    QVBoxLayout *column() { return layout_; }
    template <typename W>
    W *add(W *widget, Qt::Alignment alignment = {})
    {
        layout_->addWidget(widget, 0, alignment);
        return widget;
    }

    // Shows the host at its width and the height its content needs.
    void settle()
    {
        show();
        const int h = layout_->hasHeightForWidth() ? layout_->heightForWidth(width()) : layout_->sizeHint().height();
        resize(width(), std::max(h, layout_->minimumSize().height()));
        testsupport::drainEvents();
    }

    void shoot(const QString &name)
    {
        for (const auto *scheme : {&tovrik_ui::lightColorScheme(), &tovrik_ui::darkColorScheme()}) {
            theme_->setScheme(*scheme);
            settle();
            testsupport::saveScreenshot(*this, name, scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        }
        theme_->setScheme(tovrik_ui::lightColorScheme());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), theme_->scheme().background); }

private:
    tovrik_ui::AppTheme *theme_;
    QVBoxLayout *layout_;
};

} // namespace uikit_test
