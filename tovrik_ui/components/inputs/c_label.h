#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CIconButton;
class CSmallOutlinedButton;
class CTextButton;

// The optional parts of a CLabel. Each action shows when its label or icon is given; all of them
// run `onAction`.
struct CLabelOptions {
    UiText secondaryText{};                   // after the label: " (secondary)"
    UiText description{};                     // a line under the label
    IconData leadingIcon{};
    std::optional<QColor> leadingIconColor{}; // default: the secondary text colour
    UiText outlinedActionLabel{};             // a small outlined button
    UiText actionLabel{};                     // a text button
    IconData actionIcon{};                    // an icon button
    std::function<void()> onAction{};
};

// The label line above inputs, cards and sections: an optional leading icon, the label in bold 16
// (with the secondary text in parentheses after it), an optional description under it, and up to
// three actions at the end. The row is centred vertically, or aligned to the top (the icon 2
// lower) when there is a description.
class CLabel : public KitWidget {
    Q_OBJECT
public:
    using Options = CLabelOptions;

    explicit CLabel(const UiText &text, Options options = {}, QWidget *parent = nullptr);

    QString text() const { return textOf(m_text); }
    const Options &options() const { return m_opts; }
    // The label line as styled runs, and the description, laid out now.
    const TextBlock &labelBlock() const;
    const TextBlock &descriptionBlock() const;

    CSmallOutlinedButton *outlinedAction() const { return m_outlined; }
    CTextButton *textAction() const { return m_textAction; }
    CIconButton *iconAction() const { return m_iconAction; }

    // Where the parts are at the current width.
    QRectF leadingIconRect() const { return geometryFor(width()).icon; }
    QRectF textRect() const { return geometryFor(width()).text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void languageChanged() override { placeActions(); }

private:
    struct Geometry {
        QRectF icon, text;
        QList<QRect> actions; // in the order of actionWidgets()
        int height = 0;
    };
    Geometry geometryFor(int width) const;
    QList<QWidget *> actionWidgets() const;
    bool hasDescription() const { return !m_opts.description.isUnset(); }
    void placeActions();

    UiText m_text;
    Options m_opts;
    CSmallOutlinedButton *m_outlined = nullptr;
    CTextButton *m_textAction = nullptr;
    CIconButton *m_iconAction = nullptr;
    mutable TextBlock m_label, m_description;
};

} // namespace tovrik_ui
