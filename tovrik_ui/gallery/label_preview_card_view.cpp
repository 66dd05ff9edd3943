/*
 * Builds a label's preview card once, in the constructor: a header with two chips and the remove
 * button, the name, then an optional parent line and error banner. As gaps are added by hand
 * before each part, a part left out leaves no empty space. The finished body goes to the card
 * surface last.
 */
#include "tovrik_ui/gallery/label_preview_card_view.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/gallery/item_preview_card_view.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik_ui {

// The base reads content.isError before content is moved into m_content, so the code below reads
// only m_content.
LabelPreviewCardView::LabelPreviewCardView(LabelPreviewCardContent content)
    : PreviewCardSurface(content.isError, CSurfaceType::transparent, nullptr), m_content(std::move(content))
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_kindChip = new CStatusChip(m_content.kind.text, m_content.kind.accent, m_content.kind.icon);
    m_kindChip->setObjectName(QStringLiteral("kind"));
    m_statusChip = new CStatusChip(m_content.status.text, m_content.status.accent, m_content.status.icon);
    m_statusChip->setObjectName(QStringLiteral("status"));
    header->addWidget(m_kindChip);
    header->addWidget(m_statusChip);
    // Takes up the spare width, so the chips stay at the left and the remove button at the right.
    header->addStretch(1);
    auto *remove = new CIconButton(CIcons::close, m_content.onRemove, CIconButtonSize::small, QMargins(4, 4, 4, 4));
    remove->setObjectName(QStringLiteral("remove"));
    header->addWidget(remove);
    column->addLayout(header);

    column->addSpacing(8);
    column->addWidget(TextSpanView::plain(m_content.name, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }));

    if (m_content.parentName) {
        column->addSpacing(8);
        // Copied into locals so that the function given to the line holds its own values and does
        // not depend on this card or its content.
        const UiText prefix = m_content.parentPrefix;
        const QString parent = *m_content.parentName;
        auto *line = new TextSpanView([prefix, parent](const CustomColorScheme &s) {
            // The outer span has no text of its own; it joins the prefix and the parent's name as
            // two runs on one line of text, each in its own colour.
            return TextSpan{{}, s.textStyles.regular14Secondary(),
                            {TextSpan{prefix, s.textStyles.regular14Secondary(), {}}, TextSpan{parent, s.textStyles.regular14Primary(), {}}}};
        });
        line->setObjectName(QStringLiteral("parent"));
        column->addWidget(line);
    }

    // A message alone is not enough: without isError the banner is left out, and an error without
    // a message shows none either.
    if (m_content.isError && m_content.errorMessage) {
        column->addSpacing(12);
        auto *banner = new CInfoBanner({.icon = CIcons::warning,
                                        .title = *m_content.errorMessage,
                                        .accentColor = CAccentColor::red,
                                        .variant = CInfoBannerVariant::minimal});
        banner->setObjectName(QStringLiteral("errorBanner"));
        column->addWidget(banner);
    }
    setChild(body);
}

} // namespace tovrik_ui
