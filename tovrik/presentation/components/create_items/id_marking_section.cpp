/*
 * Shows the code entry part of a form as a fixed stack of parts, driven by one state. The
 * constructor builds the parts once, and setState() stores the new state before its helpers read
 * it to set the title, open or close the boxes, and refill the help points, piece rows and
 * messages. Edits, scans and the chosen count leave through the action callbacks and do not change
 * m_state here; the result comes back through setState(). Piece rows are built on demand from
 * m_state, so that state must be current whenever a row is made.
 */
#include "tovrik/presentation/components/create_items/id_marking_section.h"

#include "tovrik/presentation/dialogs/sheets/actions/select_count_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik/presentation/utils/synced_text_controller.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/text/abc_point.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include <QEvent>
#include <QLayout>
#include <QLineEdit>

namespace tovrik {

using namespace tovrik_ui;

namespace {

TextStyle tertiary(const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }

// A lettered help point whose text is a rich text of the table with its phrase in tertiary.
AbcPoint *richPoint(const char *letter, RichTextRead read)
{
    const RichTextSpan rich(std::move(read), {tertiary});
    auto *point = new AbcPoint(QString::fromLatin1(letter), {}, rich.builder());
    rich.bindTo(point);
    return point;
}

// The help points of a mode: 0 one item, 1 shared code, 2 a code per piece.
QList<QWidget *> helpPoints(int variant)
{
    const bool independent = variant == 2;
    // The variant is captured by value because the text builders can run after this function has
    // returned.
    AbcPoint *a = richPoint("a.", [variant](const Translations &t, const RichEmphasis &e) {
        switch (variant) {
        case 2:
            return t.ifEveryPieceHasItsOwnUniqueBarCode(e(0));
        case 1:
            return t.ifItemHasItsOwnUniqueBarCodeThatShareAllPieces(e(0));
        default:
            return t.ifItemHasItsOwnUniqueBarCode(e(0));
        }
    });
    AbcPoint *b = richPoint("b.", [independent](const Translations &t, const RichEmphasis &e) {
        return independent ? t.ifYouHavePiecesInDifferentSystem(e(0)) : t.ifYouHaveItemInDifferentSystem(e(0));
    });
    auto *c = new AbcPoint(QStringLiteral("c."), localised([independent](const Translations &t) {
        return independent ? t.whenAnyOfTheseIsNotTrueThenUse() : t.whenAnyOfTheseIsNotTrueThenUseTheAutomaticalyGeneratedMarking();
    }));
    a->setObjectName(QStringLiteral("pointA"));
    b->setObjectName(QStringLiteral("pointB"));
    c->setObjectName(QStringLiteral("pointC"));
    return {a, b, c};
}

// A scrolling list as high as its content, at most `maxHeight`.
class PiecesView : public SegmentScrollView {
public:
    PiecesView(QWidget *content, int maxHeight) : SegmentScrollView(content), m_max(maxHeight)
    {
        new CScrollbar(this, true, this);
        // The size hint below depends on the content's height, so a change of it must make the
        // layout ask again.
        connect(this, &SegmentScrollView::contentHeightChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override
    {
        const QSize hint = SegmentScrollView::sizeHint();
        // With a limit of 500, content 300 high gives 300 and content 900 high gives 500, the rest
        // being reached by scrolling.
        return {hint.width(), std::min(hint.height(), m_max)};
    }
    // The minimum height equals the hint, so a tight layout cannot squash the list; the width of 0
    // lets it narrow freely.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

private:
    int m_max;
};

} // namespace

IdMarkingSection::IdMarkingSection(IdMarkingState state, IdMarkingActions actions, QWidget *parent)
    : QWidget(parent), m_state(std::move(state)), m_actions(std::move(actions))
{
    m_title = new TextSpanView({}, true);
    m_title->setObjectName(QStringLiteral("markingTitle"));

    // The help points, the pieces' list and the errors are filled as the state changes.
    m_points = Column{}.spacing(Spacing::small).widget(); // refilled when the mode changes

    // The callback is looked up in m_actions on each edit; an unset one drops the edit.
    m_single = new SingleIdInput(singleValue(), [this](const QString &code) {
        if (m_actions.updateFirstItemId)
            m_actions.updateFirstItemId(code);
    }, m_actions.scan);
    // The box starts in the state that setState() asks for at the end of the constructor, so that
    // first call has nothing to change.
    m_singleBox = new ExpandingBox(CEntryWrapper::staggered(m_single, 2), m_state.isOneOrShared());
    m_singleBox->setDuration(swapMs);

    m_countText = new CTextController(QString::number(m_state.count), this);
    m_countField = new CLabeledTextInput(localised(&Translations::count), {.controller = m_countText, .keyboardType = CKeyboardType::number});
    m_countField->setObjectName(QStringLiteral("countField"));
    // The keyboard cannot edit the count: the field shows it, and a click, caught by the event
    // filter, opens the sheet that changes it.
    m_countField->input()->lineEdit()->setReadOnly(true);
    m_countField->input()->lineEdit()->installEventFilter(this);
    m_countBox = new ExpandingBox(CEntryWrapper::staggered(m_countField, 3), m_state.showsCount());
    m_countBox->setDuration(swapMs);

    m_pieces = Column{new CLabel(localised(&Translations::markingOfPieces))}.spacing(Spacing::medium).widget();
    m_piecesBox = new ExpandingBox(m_pieces, m_state.isIndependent());
    m_piecesBox->setDuration(swapMs);

    m_errors = Column{}.spacing(Spacing::small).widget(); // refilled as the errors change

    // The entries fade in one after another; a closed box enters with its content, and the
    // pieces' scrolling list is not drawn through an effect.
    m_errorsEntry = CEntryWrapper::staggered(m_errors, 5);
    Column{CEntryWrapper::staggered(m_title, 0), CEntryWrapper::staggered(m_points, 1), m_singleBox, m_countBox, m_piecesBox, m_errorsEntry, stretch(0)}
        .spacing(Spacing::large)
        .attachTo(this);

    // The argument is a copy of m_state, so moving it back into the member does not read from an
    // emptied source.
    setState(m_state);
}

IdMarkingSection::~IdMarkingSection() = default;

void IdMarkingSection::setState(IdMarkingState state)
{
    m_state = std::move(state);
    // The accent and the mode's name are captured by value, so the title keeps its own copies and
    // needs a new builder for each state.
    m_title->setBuilder([accent = m_state.accentColor, part = m_state.extraLabelPart](const CustomColorScheme &s) {
        return TextSpan{.text = localised([](const Translations &t) { return t.creationOfMarking() + QStringLiteral(" ("); }),
                        .style = s.textStyles.bold20Primary(),
                        .children = {TextSpan{.text = part, .style = s.textStyles.bold20Primary().copyWith(s.accentColor(accent)), .children = {}},
                                     TextSpan{.text = QStringLiteral(")"), .style = std::nullopt, .children = {}}}};
    });
    rebuildPoints();

    m_single->setValue(singleValue());
    m_singleBox->setOpen(m_state.isOneOrShared());

    m_countText->setText(QString::number(m_state.count));
    m_countBox->setOpen(m_state.showsCount());

    m_piecesBox->setOpen(m_state.isIndependent());
    rebuildPieces();
    rebuildErrors();
}

IdInputValue IdMarkingSection::singleValue() const
{
    // value() yields an empty string past the end of a list, so a state with no codes shows an
    // empty field.
    return {.value = m_state.itemIds.value(0), .hint = m_state.generatedItemIds.value(0), .accentColor = m_state.accentColor};
}

IdInputValue IdMarkingSection::pieceValue(int piece) const
{
    // Piece 3 reads index 2. Without a generated code for it, the hint falls back to a general
    // text, which singleValue() does not do.
    const QString generated = m_state.generatedItemIds.value(piece - 1);
    return {.value = m_state.itemIds.value(piece - 1),
            .hint = generated.isEmpty() ? localised(&Translations::enterIdentification) : UiText(generated),
            .accentColor = m_state.accentColor};
}

void IdMarkingSection::rebuildPoints()
{
    // m_pointsVariant starts at -1, which matches no variant, so the first call fills the column;
    // later calls with the same variant keep the points.
    const int variant = m_state.isIndependent() ? 2 : m_state.isShared() ? 1 : 0;
    if (variant == m_pointsVariant)
        return;
    m_pointsVariant = variant;
    // A layout item does not own its widget, so the two are deleted separately; looping until
    // takeAt() returns null empties the column.
    while (QLayoutItem *item = m_points->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget *point : helpPoints(variant))
        m_points->layout()->addWidget(point);
}

void IdMarkingSection::rebuildPieces()
{
    // The list is made while the pieces show; a new count makes it again (the inputs read their
    // entries from the state, so nothing typed is lost), a closed list keeps it until it opens.
    if (!m_state.isIndependent() && !m_pieceList)
        return;
    // A list that exists is refreshed even while its box is closed. With the same count only the
    // built rows need new values, as the other rows read m_state when they are built.
    if (m_pieceList && m_pieceListCount == m_state.count) {
        for (const int index : m_pieceList->builtIndexes())
            if (auto *input = qobject_cast<IndependentIdInput *>(m_pieceList->rowAt(index)))
                input->setValue(pieceValue(index + 1));
        return;
    }
    // Deletes nothing on the first build; afterwards the destroyed widget also leaves the column's
    // layout, so only the new view is in it.
    delete m_piecesView;
    m_pieceListCount = m_state.count;
    // Row 0 becomes piece 1, and its input hands back index 0, so updateItemIdAtIndex gets list
    // positions and not piece numbers.
    auto *list = new LazyColumn(
        int(m_state.count),
        [this](int index) -> QWidget * {
            return new IndependentIdInput(index + 1, pieceValue(index + 1),
                                          [this](const QString &code, int at) {
                                              if (m_actions.updateItemIdAtIndex)
                                                  m_actions.updateItemIdAtIndex(code, at);
                                          },
                                          m_actions.scan);
        },
        [](int, int) { return pieceRowEstimate; }, pieceRowGap);
    list->setObjectName(QStringLiteral("pieceList"));
    m_pieceList = list;
    auto *view = new PiecesView(list, piecesMaxHeight);
    view->setObjectName(QStringLiteral("pieces"));
    m_piecesView = view;
    m_pieces->layout()->addWidget(view);
}

void IdMarkingSection::rebuildErrors()
{
    // Messages are remade on each call without comparing, and the order of the blocks below is the
    // order errorLines() returns.
    QLayout *layout = m_errors->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_state.takenRestoredCodeNote) {
        auto *note = new CInfoBanner(
            {.icon = CIcons::warning, .title = *m_state.takenRestoredCodeNote, .accentColor = CAccentColor::orange, .variant = CInfoBannerVariant::minimal});
        note->setObjectName(QStringLiteral("takenRestoredCodeNote"));
        layout->addWidget(note);
    }
    if (m_state.uniquenessError) {
        auto *line = new CErrorText(*m_state.uniquenessError);
        line->setObjectName(QStringLiteral("uniquenessError"));
        layout->addWidget(line);
    }
    if (m_state.duplicatesError) {
        auto *line = new CErrorText(*m_state.duplicatesError);
        line->setObjectName(QStringLiteral("duplicatesError"));
        layout->addWidget(line);
    }
    // With none of the three set the whole entry is hidden, not just left empty.
    m_errorsEntry->setVisible(m_state.takenRestoredCodeNote || m_state.uniquenessError || m_state.duplicatesError);
}

IndependentIdInput *IdMarkingSection::pieceInput(int piece) const
{
    // The list survives a change to another mode, so an input may be returned while its box is
    // closed.
    return m_pieceList ? qobject_cast<IndependentIdInput *>(m_pieceList->rowAt(piece - 1)) : nullptr;
}

QList<QWidget *> IdMarkingSection::errorLines() const
{
    QList<QWidget *> lines;
    for (int i = 0; i < m_errors->layout()->count(); ++i)
        lines.append(m_errors->layout()->itemAt(i)->widget());
    return lines;
}

void IdMarkingSection::openCountSheet()
{
    // Copied so that the sheet's callback does not reach back into this section, which may be gone
    // by the time a count is picked.
    auto updateCount = m_actions.updateCount;
    SelectCountSheetAction(
        this,
        [updateCount](int count) {
            if (updateCount)
                updateCount(count);
        },
        int(m_state.count), 1, false,
        [](int count, const CustomColorScheme &s) {
            // Worded for the count the sheet passes in, not for the one in m_state.
            return TextSpan{.text = localised([count](const Translations &t) { return t.youHaveXPieces(count); }),
                            .style = s.textStyles.regular16Secondary(),
                            .children = {}};
        },
        localised(&Translations::numberOfPieces))
        .show();
}

bool IdMarkingSection::eventFilter(QObject *watched, QEvent *event)
{
    // Swallows the release so the line edit does not handle it too; other events, the press
    // included, pass on as usual.
    if (watched == m_countField->input()->lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        openCountSheet();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik
