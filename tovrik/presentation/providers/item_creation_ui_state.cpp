/*
 * Derives what the create-items form displays from the form state, its validation, a text table
 * and an optional taken code. The derivation stores nothing between calls and asks no provider, so
 * equal inputs give equal view data. The mode flags are worked out first, since the texts, the
 * count field and the wording of the uniqueness error are chosen from them.
 */
#include "tovrik/presentation/providers/item_creation_ui_state.h"

#include "tovrik/domain/drafts/creation_enums.h"
#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/providers/item_creation_validation.h"
#include "tovrik/presentation/providers/taken_restored_code.h"

namespace tovrik {

namespace {

// Each blank-separated word with an upper-case first letter and a lower-case rest.
QString capitaliseWords(const QString &text)
{
    // Splitting at single blanks keeps empty parts, so joining restores repeated blanks. "ONE
    // piece" becomes "One Piece".
    QStringList words = text.split(u' ');
    for (QString &word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

} // namespace

ItemCreationUIStateData itemCreationUIState(const ItemCreationState &state, const ItemCreationValidationState &validation,
                                            const Translations &t, const std::optional<TakenRestoredCode> &takenRestoredCode)
{
    using tovrik_ui::CAccentColor;
    ItemCreationUIStateData data;
    data.name = state.itemDraft.name;
    data.nameIsNotEmpty = data.name && !data.name->isEmpty();
    data.isMultiple = state.itemCreationType == ItemCreationType::multiple;
    data.isOne = !data.isMultiple;
    // The instances type counts only for several pieces. For a single item both this flag and
    // isIndependent are false, whatever type the state still holds.
    data.isShared = data.isMultiple && state.itemInstancesType == ItemInstancesType::shared;
    data.isIndependent = data.isMultiple && state.itemInstancesType == ItemInstancesType::independent;
    data.isOneOrShared = data.isOne || data.isShared;
    if (state.itemCreationType == ItemCreationType::one)
        data.accentColor = CAccentColor::primary;
    else
        data.accentColor = state.itemInstancesType == ItemInstancesType::shared ? CAccentColor::green : CAccentColor::orange;
    // One item with count 1 hides the field, one item with count 3 shows it.
    data.showCount = data.isMultiple || state.count != 1;
    data.extraLabelPart = capitaliseWords(data.isOne ? t.onePiece() : data.isShared ? t.sharedCode() : t.uniqueCode());
    data.createText = data.isOne ? t.createOnePiece() : data.isShared ? t.createWithSharedMarking() : t.createWithUniquedMarking();
    if (validation.hasDuplicates)
        data.duplicatesError = t.inTheApplicationAlreadyIsAnItemWIthThisCode();
    // Pieces with a code each get a message about all their codes, while one item or a shared code
    // gets the message about a single code.
    if (!validation.allItemIdsAreUnique)
        data.uniquenessError = data.isOneOrShared ? t.itemIdMustBeUnique() : t.allPiecesIdsAreUnique();
    // A remembered code may belong to an earlier form, so the note is set only if it applies to
    // this state.
    if (takenRestoredCode && takenRestoredCode->appliesTo(state))
        data.takenRestoredCodeNote = t.restoredItemCodeTaken(takenRestoredCode->code);
    data.isValid = validation.isValid;
    data.isLoading = validation.isLoading;
    return data;
}

QString ItemCreationUIStateData::toString() const
{
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto text = [](const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); };
    // The placeholders are filled in two steps: the first arg() call takes %1 to %9, the second
    // %10 to %16. A new field needs its placeholder and its argument at matching positions.
    return QStringLiteral("ItemCreationUIStateData(name: %1, nameIsNotEmpty: %2, accentColor: %3, isMultiple: %4, isOne: %5, "
                          "isShared: %6, isIndependent: %7, isOneOrShared: %8, extraLabelPart: %9, createText: %10, "
                          "duplicatesError: %11, uniquenessError: %12, isValid: %13, isLoading: %14, showCount: %15, "
                          "takenRestoredCodeNote: %16)")
        .arg(text(name), flag(nameIsNotEmpty), QString::number(static_cast<int>(accentColor)), flag(isMultiple), flag(isOne),
             flag(isShared), flag(isIndependent), flag(isOneOrShared), extraLabelPart)
        .arg(createText, text(duplicatesError), text(uniquenessError), flag(isValid), flag(isLoading), flag(showCount),
             text(takenRestoredCodeNote));
}

} // namespace tovrik
