#pragma once

#include "tovrik/domain/drafts/creation_enums.h"
#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/components/create_items/id_inputs.h"

#include <QPointer>

#include <optional>

namespace tovrik_ui {
class CLabeledTextInput;
class CTextController;
class ExpandingBox;
class LazyColumn;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

// What the code marking section shows of the creation state and its view state.
struct IdMarkingState {
    ItemCreationType creationType = ItemCreationType::one;
    ItemInstancesType instancesType = ItemInstancesType::shared;
    QStringList itemIds{};
    QStringList generatedItemIds{};
    qint64 count = 1;
    tovrik_ui::CAccentColor accentColor = tovrik_ui::CAccentColor::primary;
    // The mode's name in the title.
    tovrik_ui::UiText extraLabelPart{};
    std::optional<tovrik_ui::UiText> uniquenessError{};
    std::optional<tovrik_ui::UiText> duplicatesError{};
    // A restored item's own code is taken: the item gets a new one.
    std::optional<tovrik_ui::UiText> takenRestoredCodeNote{};

    // one and duplicate: one code for the item; multiple: shared or one code per piece.
    bool isOne() const { return creationType != ItemCreationType::multiple; }
    bool isShared() const { return !isOne() && instancesType == ItemInstancesType::shared; }
    bool isIndependent() const { return !isOne() && instancesType == ItemInstancesType::independent; }
    bool isOneOrShared() const { return !isIndependent(); }
    // Several pieces show their count; so does a single item whose count is not 1 (a count left
    // from multiple pieces or from a restored item), as it would create that many pieces.
    bool showsCount() const { return !isOne() || count != 1; }
};

// What the section changes in the creation state.
struct IdMarkingActions {
    std::function<void(const QString &code)> updateFirstItemId{};
    std::function<void(const QString &code, int index)> updateItemIdAtIndex{};
    std::function<void(int count)> updateCount{};
    // Opens scanning of one code (none: the scan action does nothing).
    ScanCodes scan{};
};

// The code marking section of the create-items form: the title with the mode, three lettered help
// points, the single code input (one item or shared code), the count field (several pieces; it
// opens the count sheet), the per-piece code inputs (one code per piece; a list at most 500 high
// that builds only the inputs near its view), the note of a restored item's taken code and the
// error lines, uniqueness first. Inputs keep their controllers while the state changes
// (setState); the single input and the count field open and close over 150 ms.
class IdMarkingSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int swapMs = 150;
    static constexpr int piecesMaxHeight = 500;
    static constexpr int pieceRowEstimate = 56;
    static constexpr int pieceRowGap = 8;

    IdMarkingSection(IdMarkingState state, IdMarkingActions actions, QWidget *parent = nullptr);
    ~IdMarkingSection() override;

    void setState(IdMarkingState state);
    const IdMarkingState &state() const { return m_state; }

    SingleIdInput *singleInput() const { return m_single; }
    tovrik_ui::ExpandingBox *singleBox() const { return m_singleBox; }
    tovrik_ui::CLabeledTextInput *countField() const { return m_countField; }
    tovrik_ui::ExpandingBox *countBox() const { return m_countBox; }
    tovrik_ui::ExpandingBox *piecesBox() const { return m_piecesBox; }
    // The input of piece n when it is built now, else null.
    IndependentIdInput *pieceInput(int piece) const;
    // The lines under the inputs shown now (the taken code's note, then the errors), in order.
    QList<QWidget *> errorLines() const;
    // Opens the count sheet (as a tap on the count field does).
    void openCountSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IdInputValue singleValue() const;
    IdInputValue pieceValue(int piece) const;
    void rebuildPoints();
    void rebuildPieces();
    void rebuildErrors();

    IdMarkingState m_state;
    IdMarkingActions m_actions;
    tovrik_ui::TextSpanView *m_title;
    QWidget *m_points;
    int m_pointsVariant = -1;
    SingleIdInput *m_single;
    tovrik_ui::ExpandingBox *m_singleBox;
    tovrik_ui::CTextController *m_countText;
    tovrik_ui::CLabeledTextInput *m_countField;
    tovrik_ui::ExpandingBox *m_countBox;
    QWidget *m_pieces;
    QPointer<tovrik_ui::LazyColumn> m_pieceList;
    QPointer<QWidget> m_piecesView;
    qint64 m_pieceListCount = -1;
    tovrik_ui::ExpandingBox *m_piecesBox;
    QWidget *m_errors;
    QWidget *m_errorsEntry;
};

} // namespace tovrik
