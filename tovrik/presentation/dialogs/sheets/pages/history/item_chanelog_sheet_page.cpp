#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/history/changelog_card.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <utility>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *itemHistoryMessage(const UiText &text, const QString &name)
{
    auto *label = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); }, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setObjectName(name);
    return label;
}

} // namespace

ItemChanelogSheetPage::ItemChanelogSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString itemId,
                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_itemId(std::move(itemId))
{
}

PagedSheetPage ItemChanelogSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.spacing = 16;
    return EasySliverSheetPage(
        [itemId = m_itemId, cardsShown = std::make_shared<bool>(false)](ViewRef &ref) {
            const ChangelogFilterType filter = ref.watch(changelogFilterProvider);
            QList<UiText> names;
            for (const ChangelogFilterType type : foundation::enumValues<ChangelogFilterType>())
                names.append(changelogFilterTypeName(type));
            foundation::ProviderContainer *container = &ref.container();
            auto *choices = new CMultiToggleButton(
                names, int(filter),
                [container](int index) { container->notifier(changelogFilterProvider).set(foundation::enumValues<ChangelogFilterType>().at(index)); },
                CMultiToggleButtonOptions{.scrollable = true});
            choices->setObjectName(QStringLiteral("changelogFilter"));
            QList<QWidget *> parts{choices};

            const foundation::AsyncValue<QList<ChangelogWithRelatedData>> history = ref.watch(watchChangelogWithRelatedDataCallProvider(itemId));
            if (history.hasError()) {
                parts.append(itemHistoryMessage(localised(&Translations::errorLoadingData), QStringLiteral("historyError")));
            } else if (!history.hasValue()) {
                parts.append(new ProgressSpinner(24));
            } else {
                const auto entries = filterChangelogs(history.requireValue(), filter);
                if (entries.isEmpty())
                    parts.append(itemHistoryMessage(localised(&Translations::changelogNoChanges), QStringLiteral("noChanges")));
                // The cards fade up, staggered, when the list first shows; a filter change
                // shows its cards at once.
                const bool animate = !std::exchange(*cardsShown, true);
                for (int index = 0; index < entries.size(); ++index) {
                    QWidget *card = ChangelogCard::forEntry(entries.at(index));
                    parts.append(animate ? CEntryWrapper::staggered(card, index) : card);
                }
            }
            return parts;
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::changelogTitle)); }, options);
}

} // namespace tovrik
