#include "tovrik_ui/screen/consumer_view.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QLayout>

namespace tovrik_ui {

ViewRef::~ViewRef()
{
    for (const QMetaObject::Connection &watch : m_schemeWatch)
        QObject::disconnect(watch);
}

const CustomColorScheme &ViewRef::scheme()
{
    AppTheme *theme = AppTheme::find(&m_view);
    const CustomColorScheme *built = &theme->scheme();
    if (m_schemeWatch.empty()) {
        const auto buildIfOther = [this, built] {
            if (&AppTheme::of(&m_view) != built)
                markNeedsBuild();
        };
        // A theme replaced by another (moved up to the window) no longer tells of its changes.
        m_schemeWatch = {QObject::connect(theme, &AppTheme::changed, &m_view, buildIfOther),
                         QObject::connect(theme, &QObject::destroyed, &m_view, [this] { markNeedsBuild(); })};
    }
    return *built;
}

foundation::ProviderContainer &ViewRef::container() const { return ProviderScope::of(&m_view); }

QWidget *ViewRef::view() const { return &m_view; }

void ViewRef::markNeedsBuild() { m_view.markNeedsBuild(); }

ConsumerView::ConsumerView(Build build, QWidget *parent) : QWidget(parent), m_build(std::move(build))
{
    // Each build replaces the content (rebuild).
    Column{}.attachTo(this);
}

ConsumerView *ConsumerView::bind(QWidget *host, std::function<void(ViewRef &ref)> bind)
{
    auto *binding = new ConsumerView([bind = std::move(bind)](ViewRef &ref) -> QWidget * {
        bind(ref);
        return nullptr;
    }, host);
    binding->setObjectName(QStringLiteral("binding"));
    binding->setFixedSize(0, 0);
    binding->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (host->isVisible())
        binding->show();
    return binding;
}

ConsumerView::~ConsumerView()
{
    // The subscriptions go before the content, so nothing rebuilds while the view is torn down.
    m_ref.reset();
}

void ConsumerView::rebuild()
{
    // The new build subscribes before the old subscriptions close, so a value watched by both
    // stays alive in between.
    auto ref = std::unique_ptr<ViewRef>(new ViewRef(*this));
    QWidget *built = nullptr;
    try {
        built = m_build(*ref);
    } catch (...) {
        FailurePresenter::present(std::current_exception(), {});
        built = nullptr;
    }
    m_ref = std::move(ref);
    m_pending = false;
    ++m_buildCount;
    if (m_content) {
        // The old content may be the sender of what led here: it goes on the next pass.
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = built;
    if (m_content)
        layout()->addWidget(m_content);
    updateGeometry();
}

void ConsumerView::markNeedsBuild()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_pending)
            rebuild();
    }, Qt::QueuedConnection);
}

void ConsumerView::ensureBuilt() const
{
    if (m_buildCount == 0)
        const_cast<ConsumerView *>(this)->rebuild();
}

QWidget *ConsumerView::content()
{
    ensureBuilt();
    return m_content;
}

void ConsumerView::showEvent(QShowEvent *event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

QSize ConsumerView::sizeHint() const
{
    ensureBuilt();
    return QWidget::sizeHint();
}

QSize ConsumerView::minimumSizeHint() const
{
    ensureBuilt();
    return QWidget::minimumSizeHint();
}

bool ConsumerView::hasHeightForWidth() const
{
    ensureBuilt();
    return QWidget::hasHeightForWidth();
}

int ConsumerView::heightForWidth(int width) const
{
    ensureBuilt();
    return QWidget::heightForWidth(width);
}

} // namespace tovrik_ui
