#include "tovrik_ui/components/inputs/c_text_input.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/tertiary_icon_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/wrap_mode.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace tovrik_ui {

namespace {
// The border box's own border and the surface's border inside it.
constexpr int borderWidth = 2;
constexpr int frameInset = 2 * borderWidth;
constexpr qreal textInputRadius = 12;
// QLineEdit keeps this margin left and right of its text.
constexpr qreal lineEditTextMargin = 2;

// The multi-line editor, its text padding kept as viewport margins. It wraps at word boundaries
// unless the text holds a run too long for that (a megabyte pasted in stays editable); the mode
// changes before Qt lays out
// the changed text: for a paste or a drop before it goes in, for any other change (undo, redo)
// from the document's change notice, which comes before the layout's.
class PlainEditor : public QPlainTextEdit {
public:
    explicit PlainEditor(QWidget *parent) : QPlainTextEdit(parent)
    {
        connect(document(), &QTextDocument::contentsChange, this, [this] {
            if (!m_settingText)
                setWrapMode(wrapModeFor(document()->toPlainText()));
        });
    }

    using QPlainTextEdit::setViewportMargins;

    // Wrapping anywhere starts before the new text goes in, wrapping at words after the old text
    // has gone (either way round, one of them would be laid out at words).
    void setText(const QString &text)
    {
        const QTextOption::WrapMode mode = wrapModeFor(text);
        if (mode == QTextOption::WrapAnywhere)
            setWrapMode(mode);
        m_settingText = true; // the change notices in between must not change the mode
        setPlainText(text);
        m_settingText = false;
        setWrapMode(mode);
    }

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        if (source && source->hasText() && holdsLongRun(source->text()))
            setWrapMode(QTextOption::WrapAnywhere);
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    void setWrapMode(QTextOption::WrapMode mode)
    {
        if (wordWrapMode() != mode)
            setWordWrapMode(mode);
    }

    bool m_settingText = false;
};

Qt::InputMethodHints hintsFor(CKeyboardType type)
{
    switch (type) {
    case CKeyboardType::text: return Qt::ImhNone;
    case CKeyboardType::number: return Qt::ImhFormattedNumbersOnly;
    case CKeyboardType::emailAddress: return Qt::ImhEmailCharactersOnly;
    case CKeyboardType::phone: return Qt::ImhDialableCharactersOnly;
    case CKeyboardType::url: return Qt::ImhUrlCharactersOnly;
    }
    return Qt::ImhNone;
}
} // namespace

CTextInput::Dimensions CTextInput::dimensions(CTextInputSize size)
{
    if (size == CTextInputSize::compact)
        return {QMargins(16, 2, 8, 2), 20, 12, &ColoredTextStyles::bold14Primary, &ColoredTextStyles::regular14Tertiary, 4,
                QMargins(12, 4, 12, 4)};
    return {QMargins(24, 4, 8, 4), 24, 16, &ColoredTextStyles::bold16Primary, &ColoredTextStyles::regular16Tertiary, 8,
            QMargins(16, 8, 16, 8)};
}

CTextInput::CTextInput(Options options, QWidget *parent)
    : KitWidget(parent), m_opts(std::move(options)), m_border(borderMs, curves::linear)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_row = new QHBoxLayout;
    column->addLayout(m_row);

    // The error line: 8 below the field and 8 in from both sides.
    m_errorRow = new QWidget(this);
    auto *errorLayout = new QVBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(8, 8, 8, 0);
    m_error = new CErrorText({}, CIcons::warningCircle, m_errorRow);
    errorLayout->addWidget(m_error);
    column->addWidget(m_errorRow);
    column->addStretch(); // a taller field than it needs keeps its look

    m_borderFrom = m_borderTo = QColor(Qt::transparent);
    m_border.finish();
    connect(&m_border, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    buildEditor();
    applyOptions();
    m_shadowCaster = std::make_unique<BoxShadowCaster>(this, [this] {
        return BoxShadowCaster::Config{surfaceRect(), CornerRadii::all(textInputRadius), CSurface::resolve(scheme(), m_opts.surfaceType).shadows};
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

CTextInput::~CTextInput() = default;

void CTextInput::setOptions(Options options)
{
    const bool rebuild = options.multiline != m_opts.multiline;
    m_opts = std::move(options);
    if (rebuild)
        buildEditor();
    applyOptions();
}

void CTextInput::setErrorText(const UiText &errorText)
{
    m_opts.errorText = errorText;
    m_error->setText(errorText);
    m_errorRow->setVisible(hasError());
    updateBorder(true);
    updateGeometry();
}

void CTextInput::setHint(const UiText &hint)
{
    m_opts.hint = hint;
    m_hint.setText(hint);
    update();
}

QWidget *CTextInput::editor() const
{
    if (m_line)
        return m_line;
    return m_plain;
}

QString CTextInput::editorText() const { return m_line ? m_line->text() : m_plain->toPlainText(); }

void CTextInput::setEditorText(const QString &text)
{
    if (text == editorText())
        return;
    m_settingText = true;
    if (m_line)
        m_line->setText(text);
    else
        static_cast<PlainEditor *>(m_plain)->setText(text);
    m_settingText = false;
    update();
}

QString CTextInput::text() const { return editorText(); }

void CTextInput::setText(const QString &text)
{
    if (m_controller)
        m_controller->setText(text); // comes back through the controller's signal
    else
        setEditorText(text);
}

void CTextInput::userEdited(const QString &text)
{
    if (m_settingText)
        return;
    update(); // the hint shows only while the field is empty
    if (m_controller)
        m_controller->setText(text);
    if (m_opts.onChanged) {
        auto onChanged = m_opts.onChanged; // the callback may change this field's options
        onChanged(text);
    }
}

void CTextInput::buildEditor()
{
    const bool hadFocus = m_focused;
    QString current;
    if (QWidget *old = editor()) {
        current = editorText();
        old->removeEventFilter(this);
        old->hide();
        old->deleteLater();
        m_line = nullptr;
        m_plain = nullptr;
    } else {
        current = m_opts.controller ? m_opts.controller->text() : m_opts.initialValue;
    }

    QWidget *edit;
    if (m_opts.multiline) {
        m_plain = new PlainEditor(this);
        m_plain->setFrameShape(QFrame::NoFrame);
        m_plain->setTabChangesFocus(true);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->document()->setDocumentMargin(0);
        m_plain->viewport()->setAutoFillBackground(false);
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] { userEdited(m_plain->toPlainText()); });
        edit = m_plain;
    } else {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        // Qt's default of 32767 characters would cut a longer text (an imported one) when it is
        // shown, and the cut text would be saved.
        m_line->setMaxLength(std::numeric_limits<int>::max());
        connect(m_line, &QLineEdit::textEdited, this, &CTextInput::userEdited);
        connect(m_line, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
        edit = m_line;
    }
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->installEventFilter(this);
    // The field paints its surface and hint under the editor.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    edit->setPalette(palette);
    m_row->insertWidget(0, edit, 1, Qt::AlignVCenter);
    setFocusProxy(edit);
    setEditorText(current);
    if (hadFocus)
        edit->setFocus(Qt::OtherFocusReason);
}

void CTextInput::applyOptions()
{
    const Dimensions dims = dimensions(m_opts.size);
    m_hint.setText(m_opts.hint);
    const int prefix = m_opts.prefixIcon.isNull() ? 0 : static_cast<int>(dims.prefixIconSize) + dims.gap;
    m_row->setContentsMargins(frameInset + dims.surfacePadding.left() + prefix, frameInset + dims.surfacePadding.top(),
                              frameInset + dims.surfacePadding.right(), frameInset + dims.surfacePadding.bottom());
    m_row->setSpacing(dims.gap);

    if (m_suffix) {
        // Not deleted at once: the options may change from the button's own tap.
        m_row->removeWidget(m_suffix);
        m_suffix->hide();
        m_suffix->deleteLater();
        m_suffix = nullptr;
    }
    if (!m_opts.suffixIcon.isNull()) {
        std::function<void()> onTap;
        if (m_opts.onSuffixIconTap)
            onTap = [this] {
                auto tap = m_opts.onSuffixIconTap;
                tap();
            };
        m_suffix = new TertiaryIconButton(m_opts.suffixIcon, std::move(onTap), dims.suffixPadding, this);
        m_row->addWidget(m_suffix, 0, Qt::AlignVCenter);
    }

    m_error->setText(m_opts.errorText);
    m_errorRow->setVisible(hasError());
    applyEditorStyle();
    bindController();
    updateBorder(true);
    if (m_shadowCaster)
        m_shadowCaster->refresh();
    updateGeometry();
    update();
}

void CTextInput::applyEditorStyle()
{
    const Dimensions dims = dimensions(m_opts.size);
    const TextStyle style = (scheme().textStyles.*dims.text)();
    QWidget *edit = editor();
    edit->setFont(style.font());
    edit->setInputMethodHints(hintsFor(m_opts.keyboardType));
    const QFontMetricsF &metrics = style.metrics();
    if (m_line) {
        m_line->setEchoMode(m_opts.obscureText ? QLineEdit::Password : QLineEdit::Normal);
        m_line->setFixedHeight(static_cast<int>(std::ceil(metrics.height())) + 2 * dims.textPadding);
    } else {
        // Exactly five lines, the text padding above and below them. The editor sets its lines on
        // whole pixels and scrolls unless one pixel more than they need is free.
        const int lines = multilineLines * static_cast<int>(std::ceil(metrics.lineSpacing())) + 1;
        static_cast<PlainEditor *>(m_plain)->setViewportMargins(0, dims.textPadding, 0, dims.textPadding);
        m_plain->setFixedHeight(lines + 2 * dims.textPadding);
    }
}

void CTextInput::bindController()
{
    if (m_controller == m_opts.controller)
        return;
    disconnect(m_controllerLink);
    m_controller = m_opts.controller;
    if (!m_controller)
        return; // the field keeps the text it shows
    setEditorText(m_controller->text());
    m_controllerLink = connect(m_controller, &CTextController::textChanged, this, [this](const QString &text) { setEditorText(text); });
}

bool CTextInput::hasError() const { return !textOf(m_opts.errorText).isEmpty(); }

void CTextInput::updateBorder(bool animate)
{
    QColor target(Qt::transparent);
    if (hasError())
        target = scheme().error;
    else if (m_focused)
        target = scheme().primary;
    if (target == m_borderTo)
        return;
    m_borderFrom = borderColor();
    m_borderTo = target;
    if (animate && isVisible())
        m_border.start();
    else
        m_border.finish();
    update();
}

QColor CTextInput::borderColor() const
{
    // Fading from or to no border changes only the alpha, not the colour.
    QColor from = m_borderFrom, to = m_borderTo;
    if (from.alpha() == 0)
        from = CustomColorScheme::withAlpha(to, 0);
    if (to.alpha() == 0)
        to = CustomColorScheme::withAlpha(from, 0);
    const qreal t = m_border.value();
    if (t >= 1)
        return m_borderTo;
    return lerpColor(from, to, t);
}

QRectF CTextInput::fieldRect() const { return QRectF(m_row->geometry()); }

QRectF CTextInput::prefixIconRect() const
{
    if (m_opts.prefixIcon.isNull())
        return {};
    const Dimensions dims = dimensions(m_opts.size);
    const QRectF field = fieldRect();
    const qreal s = dims.prefixIconSize;
    return {field.left() + frameInset + dims.surfacePadding.left(), field.center().y() - s / 2, s, s};
}

QRectF CTextInput::hintRect() const
{
    const QRectF box(editor()->geometry());
    if (m_line)
        return box.adjusted(lineEditTextMargin, 0, -lineEditTextMargin, 0);
    const int pad = dimensions(m_opts.size).textPadding;
    return box.adjusted(0, pad, 0, -pad);
}

void CTextInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const CSurface::Look look = CSurface::resolve(s, m_opts.surfaceType);
    BoxPainter::paintBox(painter, surfaceRect(), CornerRadii::all(textInputRadius), look.fill, look.border, borderWidth);
    const QColor border = borderColor();
    if (border.alpha() > 0)
        BoxPainter::paintBox(painter, fieldRect(), CornerRadii::all(textInputRadius), Qt::transparent, border, borderWidth);
    const Dimensions dims = dimensions(m_opts.size);
    if (!m_opts.prefixIcon.isNull())
        IconPainter::paint(painter, prefixIconRect(), m_opts.prefixIcon, dims.prefixIconSize, s.textPrimary);
    if (m_line ? m_line->text().isEmpty() : m_plain->document()->isEmpty()) {
        const TextBlock &hint = m_hint.block(texts(), (s.textStyles.*dims.hint)());
        if (m_plain)
            hint.paintWrapped(painter, hintRect());
        else
            hint.paintLine(painter, hintRect());
    }
}

void CTextInput::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_opts.autofocus)
            editor()->setFocus(Qt::OtherFocusReason);
    }
}

bool CTextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn) {
            m_focused = true;
            updateBorder(true);
        } else if (event->type() == QEvent::FocusOut) {
            // The field keeps its focus while its window is inactive or a popup (its context
            // menu) is open.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                m_focused = false;
                updateBorder(true);
            }
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void CTextInput::languageChanged()
{
    m_errorRow->setVisible(hasError());
    updateBorder(false);
}

} // namespace tovrik_ui
