/*
 * Covers a window with a dimming layer that holds a centred card, until the owner closes it.
 * show() makes the layer a child of the context's window, and setWaiting() then changes the text
 * and the stay button as the wait moves on. place() fits the layer to the window and centres the
 * card, both after such a change and when the event filter follows the window.
 */
#include "tovrik/presentation/app/sign_out_progress.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/feedback/window_layer.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

#include <algorithm>

namespace tovrik {

using namespace tovrik_ui;

namespace {
// Black with an alpha of 0x8A, 138 of 255, so about 54 per cent opaque.
constexpr QRgb barrier = 0x8A000000;
constexpr int margin = 16;
} // namespace

SignOutProgress *SignOutProgress::show(QWidget *context)
{
    return new SignOutProgress(context->window());
}

SignOutProgress::SignOutProgress(QWidget *window)
    : KitWidget(window),
      m_card(new CSurface(CSurfaceType::elevated, nullptr, this)),
      m_waiting(TextSpanView::plain({}, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true)),
      m_stay(new CButton(CButtonType::secondary, CButtonSize::medium, localised(&Translations::logoutStay), [this] {
          // The callback is copied before the call: it may lead to setWaiting(), which replaces
          // m_onStay and would destroy the function while it runs.
          if (const std::function<void()> stay = m_onStay)
              stay();
      }))
{
    setObjectName(QStringLiteral("signOutProgress"));
    // Mouse events that the layer leaves unaccepted would otherwise travel on to the parent
    // window.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_stay->setObjectName(QStringLiteral("stay"));
    // Hidden until setWaiting() brings a callback for it.
    m_stay->hide();
    auto *title = TextSpanView::plain(localised(&Translations::logoutInProgress),
                                      [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    auto *body = new QWidget;
    Column{Row{new CLoadingIndicator(CLoadingIndicatorSize::small), title}.spacing(12), m_waiting, m_stay}.spacing(12).attachTo(body);
    m_card->setPadding(QMargins(20, 20, 20, 20));
    m_card->setChild(body);
    window->installEventFilter(this);
    place();
    // Qualified because the static show(QWidget *) of this class hides the inherited one.
    QWidget::show();
    raise();
    // Takes the focus from the widget below, so that keys arrive here.
    setFocus(Qt::OtherFocusReason);
}

void SignOutProgress::setWaiting(const UiText &waitingFor, std::function<void()> onStay)
{
    m_waiting->setBuilder([waitingFor](const CustomColorScheme &s) { return TextSpan{waitingFor, s.textStyles.regular14Secondary(), {}}; });
    m_onStay = std::move(onStay);
    // An empty function means staying is no longer possible and hides the button.
    m_stay->setVisible(bool(m_onStay));
    // The new text or button can change the card's height, so it is measured and centred again.
    place();
}

QString SignOutProgress::waitingText() const { return m_waiting->plainText(); }

QRect SignOutProgress::cardRect() const
{
    // A window 1000 wide gives the full 360, and one 300 wide gives 300 - 32 = 268.
    const int width = std::min(cardWidth, this->width() - 2 * margin);
    const int height = m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void SignOutProgress::close()
{
    // A second call does nothing, so the layer leaves only once.
    if (m_closed)
        return;
    m_closed = true;
    window_layer::leave(this);
}

void SignOutProgress::place()
{
    if (QWidget *window = parentWidget())
        setGeometry(window->rect());
    m_card->setGeometry(cardRect());
}

bool SignOutProgress::eventFilter(QObject *watched, QEvent *event)
{
    window_layer::followWindow(this, watched, event, [this] { return !m_closed; }, [this] { place(); });
    return KitWidget::eventFilter(watched, event);
}

bool SignOutProgress::event(QEvent *event)
{
    // Nothing reaches the window below: no press, wheel or key.
    return window_layer::takeInput(event) || KitWidget::event(event);
}

void SignOutProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // fromRgba() keeps the alpha; building the QColor straight from the QRgb would ignore it and
    // paint solid black.
    painter.fillRect(rect(), QColor::fromRgba(barrier));
}

} // namespace tovrik
