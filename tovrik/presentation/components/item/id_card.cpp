/*
 * Builds one tile for a code and leaves all decisions to the callbacks in its options. The
 * constructor first settles whether an existing item holds the code, which selects the subtitle,
 * the fill and the leading square, then collects menu entries from the callbacks that are set. The
 * copy entry leads to copyCode, which hands the text to the clipboard provider and reports back
 * through onCopied once the returned future finishes.
 */
#include "tovrik/presentation/components/item/id_card.h"

#include "tovrik/infrastructure/platform/clipboard.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/components/item/item_options_menu.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QFutureWatcher>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

QString IdCard::shownCode(const QString &code)
{
    // A code can be any scanned text, of any length: the card shows its start (the menu copies
    // it whole).
    if (code.size() <= shownCodeLength)
        return code;
    // The ellipsis takes one of the 48 places: a code of 48 characters stays whole, one of 49
    // becomes its first 47 and "…".
    return code.left(shownCodeLength - 1) + QChar(0x2026);
}

namespace {

// The red square of a code another item already has.
CColoredIconButton *usedCodeSquare()
{
    auto *square = new CColoredIconButton(CColoredButtonType::big, QColor(), CIcons::warning, {}, std::nullopt, false);
    square->setBackgroundFromScheme(&CustomColorScheme::red);
    return square;
}

} // namespace

IdCard::IdCard(Options o, QWidget *parent) : CSurface(o.surface, nullptr, parent), m_options(std::move(o))
{
    const bool used = m_options.existingItem.has_value();
    COptionTile::Options tile;
    if (used) {
        tile.subtitle = localised([name = m_options.existingItem->item.name](const Translations &t) { return t.idAlreadyUsedBy(name); });
        setFillColor(scheme().redTint10());
    }
    tile.leading = used ? static_cast<QWidget *>(usedCodeSquare())
                        : new IconSquare(CColoredButtonType::big, [](const CustomColorScheme &s) { return s.accentGray; }, screen_icons::qrCode,
                                         [](const CustomColorScheme &s) { return s.onPrimary; });
    QList<CContextMenuItem> entries;
    if (m_options.onCopied)
        entries.append({localised(&Translations::copyId), [this] { copyCode(); }, screen_icons::qrCode});
    if (m_options.onRemove)
        entries.append({localised(&Translations::clear), m_options.onRemove, screen_icons::xCircle});
    if (m_options.onEdit)
        entries.append({localised(&Translations::edit), m_options.onEdit, screen_icons::pencilSimple});
    // Needs both the callback and a flagged code, so a caller may pass the callback for a free
    // code too and no entry appears.
    if (m_options.onDeleteExistingItem && used)
        entries.append({localised(&Translations::deleteExistingItem), m_options.onDeleteExistingItem, screen_icons::trash});
    // With no callback set the tile gets no menu at all, rather than an empty one.
    if (!entries.isEmpty())
        tile.trailing = itemOptionsMenu(entries);
    setChild(new COptionTile(UiText(shownCode(m_options.code)), std::move(tile)));
}

void IdCard::copyCode()
{
    const ClipboardPtr clipboard = ProviderScope::of(this).read(clipboardProvider);
    // The card owns the watcher, so a card destroyed before the copy ends takes it along and
    // onCopied is not called. The signal is connected before setFuture so that a future already
    // finished is still reported.
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (m_options.onCopied)
            m_options.onCopied();
    });
    watcher->setFuture(clipboard->setText(m_options.code));
}

} // namespace tovrik
