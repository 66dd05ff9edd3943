/*
 * Says in words what creating will produce and swaps in a new text when that changes. Both
 * listeners lead to refresh, which gathers the creation state and the active organisation into one
 * Content and stops if it equals the one shown. Otherwise it hands the switcher a new text view
 * under a key made from that content. The wording itself is in text, which depends only on its
 * arguments and is called by the view with the translations.
 */
#include "tovrik/presentation/components/create_items/creation_summary.h"

#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/animation/c_animated_switcher.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"


namespace tovrik {

using namespace tovrik_ui;

namespace {

using Content = CreationSummary::Content;
using SummaryMode = CreationSummary::Mode;

// Leaves the organisation's name unset, as it comes from another provider; refresh adds it.
Content contentOf(const ItemCreationState &state)
{
    Content content;
    // For any other creation type the mode keeps the default of Content. Among several pieces,
    // every marking way except `shared` counts as unique.
    if (state.itemCreationType == ItemCreationType::multiple)
        content.mode = state.itemInstancesType == ItemInstancesType::shared ? SummaryMode::shared : SummaryMode::unique;
    content.name = state.itemDraft.name;
    content.count = state.count;
    return content;
}

std::optional<QString> organizationNameOf(const foundation::AsyncValue<std::optional<Organization>> &value)
{
    // An organisation that is not loaded yet and one that is not chosen both give no name, so the
    // sentence about it is left out in either case.
    const std::optional<Organization> organization = value.valueOrNull().value_or(std::nullopt);
    return organization ? std::optional(organization->name) : std::nullopt;
}

} // namespace

CreationSummary::CreationSummary(bool bottom, QWidget *parent) : QWidget(parent), m_bottom(bottom), m_switcher(new CAnimatedSwitcher(crossFadeMs))
{
    Column{m_switcher}.attachTo(this);
    // refresh looks the container up from this widget, so its first call waits for the binding
    // instead of running in the constructor.
    ConsumerView::bind(this, [this](ViewRef &ref) {
        ref.listen(itemCreationStateProvider.select(contentOf), [this](const Content &) { refresh(); });
        ref.listen(activeOrganizationProvider.select(organizationNameOf), [this](const std::optional<QString> &) { refresh(); });
        refresh();
    });
}

RichText CreationSummary::text(const Content &content, bool bottom, const Translations &t)
{
    // Emphasis 0: bold in the primary text colour; 1: bold orange ("unique code").
    const QString name = content.name.value_or(content.mode == SummaryMode::one ? QString() : t.unEntered());
    // The builder ignores the text the translation passes in and puts the item's name there. A
    // missing name is left empty for a single item and replaced by the "unentered" wording for
    // several pieces.
    const RunBuilder itemName = [name](const QString &) { return styledRun(name, 0); };
    RichText text;
    switch (content.mode) {
    case SummaryMode::one:
        text = t.resultWIllBeCreationOfItem(itemName);
        break;
    case SummaryMode::shared:
        text = t.resultWillBeCreationOfItem(itemName, styledRun(QString::number(content.count), 0));
        break;
    case SummaryMode::unique:
        // The translation takes the count as a double. It is cast back to an integer for display,
        // because QString::number would write the double 1000000 as "1e+06".
        text = t.resultWillBeCreationOfNPiecesOfItemX(
            static_cast<double>(content.count), [](double n) { return styledRun(QString::number(static_cast<qint64>(n)), 0); }, itemName,
            [](const QString &unique) { return styledRun(unique, 1); });
        break;
    }
    // The runs are added to those of the first sentence, so both sentences form one text.
    if (content.organizationName)
        text.runs += t.itWillBeCreateInsideXOrganization([organization = *content.organizationName](const QString &) {
                          return styledRun(organization, 0);
                      }).runs;
    if (bottom && content.mode == SummaryMode::unique)
        text.runs.append(TextRun(t.piecesIsThenPossibleToIndpendentlyModify()));
    return text;
}

QString CreationSummary::plainText() const
{
    // Gives an empty string when the switcher has no child yet or the child is not a text view.
    const auto *view = qobject_cast<TextSpanView *>(m_switcher->child());
    return view ? view->plainText() : QString();
}

void CreationSummary::refresh()
{
    foundation::ProviderContainer &container = ProviderScope::of(this);
    Content content = contentOf(container.read(itemCreationStateProvider));
    content.organizationName = organizationNameOf(container.read(activeOrganizationProvider));
    // Without this check a change that leaves the content as it was would still build a new view.
    if (m_shown == content)
        return;
    m_shown = content;
    // The control character stands for a missing name, so that it gets another key than an empty
    // one. The count is written as 0 for a single item, where the text does not mention it: going
    // from 1 to 5 there keeps the key.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(int(content.mode))
                            .arg(content.name.value_or(QStringLiteral("\x01")))
                            .arg(content.mode == SummaryMode::one ? 0 : content.count)
                            .arg(content.organizationName.value_or(QString()));
    // Copied so that the text builder holds plain values and does not reach back into this widget.
    const bool bottom = m_bottom;
    // The two styles after the base style are in the order of the emphasis numbers used in text: 0
    // is the bold primary one, 1 the orange one. Reordering them would swap the emphasis of names
    // and "unique code".
    auto *text = richTextView([content, bottom](const Translations &t, const RichEmphasis &) { return CreationSummary::text(content, bottom, t); },
                              [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); },
                              {[](const CustomColorScheme &s) { return s.textStyles.bold14Primary(); },
                               [](const CustomColorScheme &s) { return AppTextStyles::bold14().copyWith(s.orange); }});
    text->setObjectName(QStringLiteral("creationSummaryText"));
    if (bottom)
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_switcher->setChild(key, text);
}

} // namespace tovrik
