#include "tovrik/presentation/components/searching/items_search_field.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/utils/synced_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

QString queryOf(const ItemsFilter &filter) { return filter.searchQuery.value_or(QString()); }

} // namespace

ItemsSearchField::ItemsSearchField(CTextInputSize size, QWidget *parent)
    : CTextInput({.hint = localised(&Translations::itemSearchPlaceholder),
                  .prefixIcon = screen_icons::magnifyingGlass.inStyle(CIconStyle::bold),
                  .surfaceType = CSurfaceType::elevated,
                  .keyboardType = CKeyboardType::text,
                  .size = size},
                 parent)
{
    setObjectName(QStringLiteral("itemSearch"));
    ConsumerView::bind(this, [this](ViewRef &ref) { bindQuery(ref); });
}

ItemsSearchField::~ItemsSearchField() = default;

void ItemsSearchField::bindQuery(ViewRef &ref)
{
    m_sent = queryOf(ref.read(itemsFilterProvider));
    // A query changed elsewhere replaces the text unless the user is typing.
    m_sync = useSyncedTextController(this, m_sent, [this](const QString &text) { textChanged(text); });
    Options o = options();
    o.controller = m_sync->controller();
    setOptions(o);
    textChanged(text());
    ref.listen(itemsFilterProvider.select(queryOf), [this](const QString &query) {
        m_sent = query;
        m_sync->setValue(query);
    });
}

void ItemsSearchField::textChanged(const QString &value)
{
    // The clear icon shows as soon as the field holds text, before the search is applied.
    Options o = options();
    const bool hasText = !value.isEmpty();
    if (hasText != !o.suffixIcon.isNull()) {
        o.suffixIcon = hasText ? CIcons::close.inStyle(CIconStyle::bold) : IconData{};
        o.onSuffixIconTap = hasText ? std::function<void()>([this] { clearSearch(); }) : std::function<void()>();
        setOptions(o);
    }
    // Every edit goes on, also one back to the applied text while another one is pending.
    if (m_sync && value != m_sent) {
        m_sent = value;
        ProviderScope::of(this).notifier(itemsFilterProvider).updateSearchQuery(value);
    }
}

void ItemsSearchField::clearSearch()
{
    // The query empties at once; so does the field, even while the user was typing.
    ProviderScope::of(this).notifier(itemsFilterProvider).clearSearchQuery();
    m_sent.clear();
    if (m_sync)
        m_sync->controller()->setText(QString());
}

} // namespace tovrik
