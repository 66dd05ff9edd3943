/*
 * Opens sample sheets from four buttons, two in each section. The sheets' contents are built from
 * shared providers: typing in the search input writes the query, the entries for that query are
 * watched, and consumer views build their widgets again from the result. Widgets in a sheet find
 * the provider container, the theme and the sheet itself through their place in the widget tree,
 * so these lookups are made when a handler runs and not when the widget is created.
 */
#include "tovrik/presentation/pages/components/sheet_sections.h"

#include "tovrik/presentation/pages/components/components_providers.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/bottom_sheet/modal_bottom_sheet.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select.h"
#include "tovrik_ui/components/select/c_bottom_sheet_selected_items_card.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"
#include "tovrik_ui/modal_sheet_pages/modal_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QLayout>
#include <QPainter>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

// Shared by the selects whose entries do nothing when tapped.
const SelectItemTap ignoreTap = [](const CBottomSheetSelectItem &) {};

// Closes the sheet holding `widget`, if it is still open.
void closeSheetOf(QWidget *widget)
{
    if (PagedModalSheet *sheet = PagedModalSheet::of(widget))
        sheet->dismiss();
}

// The entries the sample sheets show: the sample entries filtered by the search text.
SampleEntries watchShownEntries(ViewRef &ref)
{
    // Both reads are watches. A new query runs the calling builder again, which then asks for the
    // entries belonging to the new text, and a change of those entries runs it again too.
    const QString query = ref.watch(searchItemsQueryProvider);
    return ref.watch(searchItemsProvider(query));
}

// A view of the shown entries, built again whenever they change.
ConsumerView *shownEntriesView(std::function<QWidget *(const SampleEntries &shown)> build)
{
    return new ConsumerView([build = std::move(build)](ViewRef &ref) { return build(watchShownEntries(ref)); });
}

// Adds "New Item <n + 1>" (n: the top-level entries shown) in the scheme's accent.
CButton *newItemButton(const SampleEntries &shown)
{
    auto *button = new CButton(CButtonType::primary, CButtonSize::medium, text("New Item"));
    button->setIcon(IconData{0xE3D4, CIconStyle::bold});
    button->setObjectName(QStringLiteral("newItem"));
    // The number is fixed when the button is built, so callers build the button inside a view of
    // the shown entries. It counts what is shown: with a search that leaves 2 entries the next
    // title is "New Item 3", however many entries there are without the search.
    const qsizetype count = shown.size();
    button->setOnPressed([button, count] {
        // Looked up on each press, because the button has no place in the tree yet when it is
        // made. Without a container around it the press does nothing.
        foundation::ProviderContainer *container = ProviderScope::containerOf(button);
        if (!container)
            return;
        container->notifier(bottomSheetItemsProvider)
            .addItem({.title = QStringLiteral("New Item %1").arg(count + 1),
                      .icon = IconData{0xE2C2},
                      .iconBackgroundColor = AppTheme::of(button).accent,
                      .id = QStringLiteral("x1")});
    });
    return button;
}

CButton *chooseButton() { return new CButton(CButtonType::primary, CButtonSize::large, text("Vybrat")); }

// `trailing` may be left null for a header with a title alone. The drag handle is off unless asked
// for.
CBottomSheetHeader *header(const char *title, QWidget *trailing = nullptr, bool dragHandle = false)
{
    return new CBottomSheetHeader({.title = text(title), .trailing = trailing, .showDragHandle = dragHandle});
}

// A block filled with the scheme's elevated surface colour.
class ElevatedBlock : public KitWidget {
public:
    // Only the height is fixed; the width is left to the layout that holds the block.
    explicit ElevatedBlock(int height) { setFixedHeight(height); }

protected:
    // The colour is read at each paint, so the block stores nothing that a change of scheme would
    // make stale.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), scheme().surfaceElevated); }
};

// The searchable selection of the second bottom sheet. It keeps its text controller (and its
// search input, moved into every new build so that typing keeps the focus) for its life, and
// puts every change of the text into the sheets' search text.
class SearchableSelect : public QWidget {
public:
    // The controller is a child of this widget and not of the input or a build, so the typed text
    // does not depend on any single build.
    SearchableSelect() : m_controller(new CTextController({}, this))
    {
        m_search = new CTextInput({.hint = text("Search Items"),
                                   .controller = m_controller,
                                   .surfaceType = CSurfaceType::elevated,
                                   .size = CTextInputSize::medium});
        m_search->setObjectName(QStringLiteral("searchItems"));
        // The container is looked up at each change of the text. A change made while the widget is
        // outside a provider scope is not passed on.
        QObject::connect(m_controller, &CTextController::textChanged, this, [this](const QString &query) {
            if (foundation::ProviderContainer *container = ProviderScope::containerOf(this))
                container->notifier(searchItemsQueryProvider).setState(query);
        });
        // This comes last because the builder calls select, which reads m_search; the input must
        // exist before the view can run it.
        Column{shownEntriesView([this](const SampleEntries &shown) { return select(shown); })}.attachTo(this);
    }

private:
    QWidget *select(const SampleEntries &shown)
    {
        // Must be read before the new select takes over the input, since a Qt widget can lose the
        // focus when it moves to another parent. The editor may be null, which counts as not
        // typing.
        const bool typing = m_search->editor() && m_search->editor()->hasFocus();
        auto *built = new CBottomSheetSelect({.items = shown,
                                              .header = header("Title", newItemButton(shown)),
                                              .onTap = ignoreTap,
                                              .searchInput = m_search,
                                              .selectedItemsCard = new CBottomSheetSelectedItemsCard(shown, text("Selected Items")),
                                              .confirmButton = chooseButton()});
        // The queued call runs after control returns to the event loop, when the new build has had
        // the chance to enter the tree; setting the focus here would be too early. The sheet may
        // close in between, so the input is held by a QPointer and checked again before use.
        if (typing) // once the new build shows
            QMetaObject::invokeMethod(
                m_search, [search = QPointer<CTextInput>(m_search)] {
                    if (search && search->editor())
                        search->editor()->setFocus();
                },
                Qt::QueuedConnection);
        return built;
    }

    CTextController *m_controller;
    CTextInput *m_search;
};

} // namespace

BottomSheetSection::BottomSheetSection() : ComponentsSection(text("Bottom Sheet"))
{
    m_buttons = {new CButton(CButtonType::primary, CButtonSize::medium, text("Open Bottom Sheet")),
                 new CButton(CButtonType::primary, CButtonSize::medium, text("Open Bottom Sheet"))};
    m_buttons[0]->setOnPressed([this] {
        showModalBottomSheet(this, [](ViewRef &) -> QWidget * {
            // The glyph's colour is given as a function of the scheme, so it is not tied to the
            // scheme in use when the sheet opens.
            return new CBottomSheet({.header = header("Title", gallery_layout::iconGlyph(IconData{0xE208}, 24,
                                                                                         [](const CustomColorScheme &s) { return s.textPrimary; })),
                                     .child = new ElevatedBlock(200)});
        });
    });
    m_buttons[1]->setOnPressed([this] {
        // A new SearchableSelect and a new ScrollController are made for each opening, so neither
        // the typed text in the input nor the scroll position is carried over by these objects.
        showModalBottomSheet(this, [](ViewRef &) -> QWidget * { return new SearchableSelect; }, std::make_shared<ScrollController>());
    });
    setChildren({m_buttons[0], m_buttons[1]});
}

PagedModalSheet *BottomSheetSection::openSheet() const
{
    // Searches the whole window, so a sheet opened by another section is found too. Qt appends new
    // children to their parent's list, which makes the last match the newest among sheets with the
    // same parent.
    const QList<PagedModalSheet *> sheets = window()->findChildren<PagedModalSheet *>();
    return sheets.isEmpty() ? nullptr : sheets.last();
}

ModalSheetSection::ModalSheetSection() : ComponentsSection(text("Modal Sheet"))
{
    m_buttons = {new CButton(CButtonType::primary, CButtonSize::medium, text("Open Bottom Sheet")),
                 new CButton(CButtonType::primary, CButtonSize::medium, text("Open Bottom Sheet"))};

    // The sheet's own page type with its default look.
    m_buttons[0]->setOnPressed([this] {
        // The page holds functions, not widgets. The same description can therefore be used for
        // each opening, with fresh widgets made every time.
        PagedSheetPage page;
        page.forceMaxHeight = false;
        // The header itself does not depend on the entries. Only its button sits in a consumer
        // view, so that the number in the next title follows the list.
        page.topBar = [] { return header("Title", shownEntriesView([](const SampleEntries &shown) { return newItemButton(shown); })); };
        page.stickyActionBar = [] { return chooseButton(); };
        page.mainContent = [] {
            return QList<QWidget *>{shownEntriesView([](const SampleEntries &shown) -> QWidget * {
                // No confirm button is passed here, as the page's sticky bar already carries one.
                return new CBottomSheetSelect({.items = shown,
                                               .header = header("xxx"),
                                               .onTap = ignoreTap,
                                               .selectedItemsCard = new CBottomSheetSelectedItemsCard(shown, text("Selected Items"))});
            })};
        };
        // The page is captured by value, because the local variable is gone once this handler
        // returns.
        PagedModalSheet::show(this, [page](QWidget *) { return QList<PagedSheetPage>{page}; });
    });

    // A page of three builders, without the drag handle; choosing an entry closes the sheet.
    m_buttons[1]->setOnPressed([this] {
        // The three builders give the list of entries, the bar with the confirm button and the
        // header, in that order.
        ModalSheetPage page(
            [](ViewRef &ref) -> QWidget * {
                // The tap handler outlives this call, so it captures the view's pointer instead of
                // the `ref` parameter.
                QWidget *view = ref.view();
                return new CBottomSheetSelect(
                    {.items = watchShownEntries(ref), .onTap = [view](const CBottomSheetSelectItem &) { closeSheetOf(view); }, .bottomPadding = 64});
            },
            [](ViewRef &) -> QWidget * {
                QWidget *bar = Column{chooseButton()}.widget();
                // The margins are set on the finished widget's layout, which puts them around the
                // button and not inside it.
                bar->layout()->setContentsMargins(12, 12, 12, 12);
                return bar;
            },
            [](ViewRef &) -> QWidget * {
                auto *more = new CIconButton(IconData{0xE208}, {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8));
                more->setOnTap([more] { closeSheetOf(more); });
                auto *menu = new CContextMenu({{text("Search"), [] {}, IconData{0xE30C}}, {text("Add"), [] {}, IconData{0xE3D4}}}, more);
                auto *close = new CIconButton(IconData{0xE4F6}, {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8));
                close->setObjectName(QStringLiteral("closeSheet"));
                // The button captures itself, and closeSheetOf finds the sheet that holds it at
                // the time of the tap. The handler thus needs no pointer to a sheet that does not
                // exist yet while the header is built.
                close->setOnTap([close] { closeSheetOf(close); });
                return header("Choose items", gallery_layout::rowOf({menu, close}, 16, false), true);
            });
        PagedModalSheet::Options options;
        // The header built above asks for a drag handle of its own (its last argument), so the
        // sheet's handle is turned off to avoid showing two.
        options.showDragHandle = false;
        PagedModalSheet::show(this, [page](QWidget *) { return QList<PagedSheetPage>{page}; }, std::move(options));
    });
    setChildren({m_buttons[0], m_buttons[1]});
}

} // namespace tovrik
