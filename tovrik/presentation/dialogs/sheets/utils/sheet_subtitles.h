#pragma once

#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"
#include "tovrik_ui/theme/text_span.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tovrik_ui {
class CustomColorScheme;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

class SheetContextMixin;

// The subtitles of sheet headers. Names are user data: they are shown as plain text in bold 14 of
// the scheme's light primary, every other word in regular 14 of the scheme's tertiary text colour.
namespace sheet_subtitles {
// Up to this many names are listed; further ones are counted.
inline constexpr int maxListedNames = 4;
} // namespace sheet_subtitles

// The words after the first four names: "and +2 more" for 2 more.
using AndNMoreBuilder = std::function<tovrik_ui::UiText(int more)>;

// A list of names as styled runs: "A", "A and B", "A, B, C and D", "A, B, C, D and +2 more"
// (with the connector "and"). Without a builder the count reads as the text `andNMoreItems`.
QList<tovrik_ui::TextSpan> namesListSpans(const QStringList &names, const tovrik_ui::UiText &connector,
                                          const AndNMoreBuilder &andNMoreBuilder, const tovrik_ui::CustomColorScheme &scheme);

// What a sheet acts on, after `prefix`: its items' names (clipped to 12, at most two lines), the
// creation text for an item not created yet, or its item's name (clipped to 25). None when the
// context names nothing.
tovrik_ui::TextSpanView *buildContextualSubtitle(const tovrik_ui::UiText &connector, const SheetContextMixin &context,
                                                 const tovrik_ui::UiText &prefix, const AndNMoreBuilder &andNMoreBuilder = {},
                                                 const std::optional<tovrik_ui::UiText> &creationText = std::nullopt);

// The header subtitle of a value or option page: its contextual subtitle with the connector
// `andConnector`, only when the page has a `subtitlePrefix`; none otherwise.
tovrik_ui::TextSpanView *buildPageSubtitle(const SheetContextMixin &context);

// A sentence around a list of names: `templateText` holds the marker "$names" where the names
// go ("Actions for $names at once"); at most two lines. An empty list gives an empty view.
QWidget *buildNamesListSubtitle(const tovrik_ui::UiText &templateText, const AndNMoreBuilder &andNMoreBuilder,
                                const tovrik_ui::UiText &connector, const QStringList &names);

// The filters that produced a list ("Location: Garage, Tag: Tools"; at most two lines), or the
// fallback text when there are none.
tovrik_ui::TextSpanView *buildFilterContextSubtitle(const tovrik_ui::UiText &fallback,
                                                    const std::optional<QList<FilterContextEntry>> &entries);

} // namespace tovrik
