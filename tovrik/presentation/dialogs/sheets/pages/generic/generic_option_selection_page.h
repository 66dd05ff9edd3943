#pragma once

#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/models/option_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <memory>

namespace tovrik {

// The parts of a generic option page once its options are made into choices (see below).
struct GenericOptionPageParts {
    tovrik_ui::UiText title{};
    SheetContextMixin context{};
    std::function<QList<QWidget *>(tovrik_ui::ViewRef &ref)> headerSuffixBuilder{};
    std::function<QList<OptionSurface>(tovrik_ui::ViewRef &ref)> choices{};
    // Confirms the selection as the action bar last watched it.
    std::function<std::function<void()>(tovrik_ui::ViewRef &ref)> confirm{};
};

// The page of a configured choice: the title (with the contextual subtitle when the config has a
// subtitle prefix, in a taller bar while it has context), one selectable choice per option with
// the selected one marked (named "option0", "option1", … in the config's order), and "Choose",
// always enabled, confirming the selected option.
template <typename T>
class GenericOptionSelectionPage : public SheetPageI {
public:
    static constexpr const char *pageId = "generic_option_selection_page";

    GenericOptionSelectionPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                               OptionSelectionConfig<T> config, std::function<void()> onBackOverride = {})
        : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_config(std::move(config))
    {
    }

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &) const override { return buildParts(partsOf(m_config)); }

private:
    static GenericOptionPageParts partsOf(const OptionSelectionConfig<T> &config)
    {
        auto shared = std::make_shared<const OptionSelectionConfig<T>>(config);
        GenericOptionPageParts parts{.title = config.title, .context = config, .headerSuffixBuilder = config.headerSuffixBuilder};
        parts.choices = [shared](tovrik_ui::ViewRef &ref) {
            const T selected = shared->selectedValue(ref);
            QWidget *view = ref.view();
            QList<OptionSurface> choices;
            for (qsizetype i = 0; i < shared->options.size(); ++i) {
                const T &option = shared->options[i];
                OptionSurface choice{.title = shared->optionTitle(option), .icon = shared->optionIcon(option), .selected = option == selected};
                choice.objectName = QStringLiteral("option%1").arg(i);
                if (shared->optionRichSubtitle)
                    if (std::optional<tovrik_ui::TextSpanBuilder> rich = shared->optionRichSubtitle(option))
                        choice.subtitleSpan = *rich;
                if (!choice.subtitleSpan && shared->optionSubtitle)
                    choice.subtitle = shared->optionSubtitle(option);
                choice.onTap = [shared, view, option] {
                    if (shared->onOptionTapped)
                        shared->onOptionTapped(tovrik_ui::ProviderScope::of(view), option);
                };
                choices.append(std::move(choice));
            }
            return choices;
        };
        parts.confirm = [shared](tovrik_ui::ViewRef &ref) -> std::function<void()> {
            const T selected = shared->selectedValue(ref);
            QWidget *view = ref.view();
            return [shared, selected, view] {
                if (shared->onConfirm)
                    shared->onConfirm(selected, view, tovrik_ui::ProviderScope::of(view));
            };
        };
        return parts;
    }

    tovrik_ui::PagedSheetPage buildParts(const GenericOptionPageParts &parts) const;

    OptionSelectionConfig<T> m_config;
};

// The page itself, made from its parts (generic_option_selection_page.cpp).
tovrik_ui::PagedSheetPage buildGenericOptionSelectionPage(const SheetHeader &header, const GenericOptionPageParts &parts);

template <typename T>
tovrik_ui::PagedSheetPage GenericOptionSelectionPage<T>::buildParts(const GenericOptionPageParts &parts) const
{
    return buildGenericOptionSelectionPage(header(), parts);
}

} // namespace tovrik
