#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QPointer>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace tovrik_ui {

class BoxShadowCaster;
class CErrorText;
class CIconButton;
class CTextController;

enum class CTextInputSize { compact, medium };

// The kind of text a field expects: it tells the platform's input method which keyboard to
// offer; it does not restrict what can be typed.
enum class CKeyboardType { text, number, emailAddress, phone, url };

// The options of a CTextInput.
struct CTextInputOptions {
    UiText hint{};                                    // shown while the field is empty
    IconData prefixIcon{};                            // null: none
    IconData suffixIcon{};                            // null: none
    std::function<void()> onSuffixIconTap{};          // run by the suffix icon button
    CTextController *controller = nullptr;            // holds the text; owned by the caller
    QString initialValue{};                           // the starting text when there is no controller
    std::function<void(const QString &)> onChanged{}; // every edit by the user
    UiText errorText{};                               // not empty: the error state
    bool multiline = false;                           // five lines instead of one
    CSurfaceType surfaceType = CSurfaceType::input;
    bool autofocus = false;                           // take the focus when first shown
    CKeyboardType keyboardType = CKeyboardType::text;
    bool obscureText = false;                         // hide the characters (one-line fields)
    CTextInputSize size = CTextInputSize::medium;
};

// The one text field of the application: a rounded field on a surface whose 2-pixel border turns
// red in the error state, else primary while it has the focus (the colour changes over 400 ms);
// an optional prefix icon and suffix icon button; the hint in a lighter face while it is empty;
// in the error state the error text under it. The text lives in the caller's controller (never
// deleted here) or, without one, in the field. The editor and its focus stay the same when the
// options change.
class CTextInput : public KitWidget {
    Q_OBJECT
public:
    using Options = CTextInputOptions;

    static constexpr int borderMs = 400;
    static constexpr int multilineLines = 5;

    // The dimensions of a size.
    struct Dimensions {
        QMargins surfacePadding;
        qreal prefixIconSize;
        int gap; // after the prefix icon and before the suffix button
        TextStyle (ColoredTextStyles::*text)() const;
        TextStyle (ColoredTextStyles::*hint)() const;
        int textPadding; // above and below the text
        QMargins suffixPadding;
    };
    static Dimensions dimensions(CTextInputSize size);

    explicit CTextInput(Options options = {}, QWidget *parent = nullptr);
    ~CTextInput() override;

    // Shows new options; the editor (and whether it has the focus) is kept.
    void setOptions(Options options);
    const Options &options() const { return m_opts; }
    void setErrorText(const UiText &errorText);
    void setHint(const UiText &hint);

    // The text shown; setting it writes the controller when there is one (onChanged is not called:
    // it reports the user's edits).
    QString text() const;
    void setText(const QString &text);

    bool hasError() const;
    bool isFocused() const { return m_focused; }
    // The border's colour now (transparent at rest without focus or error).
    QColor borderColor() const;
    // The border's colour once its animation ends.
    QColor targetBorderColor() const { return m_borderTo; }

    // The editor (a QLineEdit, or a QPlainTextEdit when multiline).
    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *plainTextEdit() const { return m_plain; }
    CIconButton *suffixButton() const { return m_suffix; }
    CErrorText *errorLine() const { return m_error; }
    // The bordered field (without the error line), the surface inside its border, and the prefix
    // icon's square, in this widget's coordinates.
    QRectF fieldRect() const;
    QRectF surfaceRect() const { return fieldRect().adjusted(2, 2, -2, -2); }
    QRectF prefixIconRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void languageChanged() override;

private:
    void buildEditor();
    void applyOptions();
    void applyEditorStyle();
    void bindController();
    void updateBorder(bool animate);
    QString editorText() const;
    void setEditorText(const QString &text);
    void userEdited(const QString &text);
    QRectF hintRect() const;

    Options m_opts;
    QPointer<CTextController> m_controller;
    QMetaObject::Connection m_controllerLink;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    CIconButton *m_suffix = nullptr;
    QWidget *m_errorRow = nullptr;
    CErrorText *m_error = nullptr;
    QHBoxLayout *m_row = nullptr;
    ShownText m_hint;
    bool m_focused = false;
    bool m_settingText = false;
    bool m_shownOnce = false;
    QColor m_borderFrom, m_borderTo;
    TimedAnimation m_border;
    std::unique_ptr<BoxShadowCaster> m_shadowCaster;
};

} // namespace tovrik_ui
