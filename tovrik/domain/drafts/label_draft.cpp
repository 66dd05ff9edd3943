/*
 * Carries a label through creation or editing, from an existing label to a draft and back.
 * Validation reports only a missing name and a malformed colour, so a draft can be valid while its
 * type, icon or colour is still unset. Conversion therefore tests validity first and completeness
 * second, with a separate error text for each.
 */
#include "tovrik/domain/drafts/label_draft.h"

#include "tovrik/domain/errors/state_error.h"

#include "foundation/ids.h"

#include <QRegularExpression>

namespace tovrik {

LabelDraft LabelDraft::fromLabel(const Label &label)
{
    return LabelDraft{
        .id = label.id,
        .type = label.type,
        .iconCode = label.iconCode,
        .iconBackgroundColor = label.iconBackgroundColor,
        .name = label.name,
        .parentId = label.parentId,
    };
}

bool LabelDraft::isValidHexColor(const QString &text)
{
    // Built once and reused by later calls. "#FF336699" passes with its 9 characters, while the
    // shorter "#336699" has 7 and fails.
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{8}$"));
    // "$" would also match before a final line break; the length check rules that out.
    return text.size() == 9 && pattern.match(text).hasMatch();
}

ValidationErrorPtr LabelDraft::nameError() const
{
    // The error needs a label type even when the draft has none yet, hence the fallback to tag.
    if (name.value_or(QString()).trimmed().isEmpty())
        return std::make_shared<LabelNameRequired>(type.value_or(LabelType::tag));
    return nullptr;
}

ValidationErrors LabelDraft::validationErrors() const
{
    ValidationErrors errors;
    if (ValidationErrorPtr error = nameError())
        errors.append(std::move(error));
    // An unset colour is no error at this stage; toLabel is where it is refused.
    if (iconBackgroundColor && !isValidHexColor(*iconBackgroundColor))
        errors.append(std::make_shared<LabelColorInvalid>());
    return errors;
}

bool LabelDraft::isValid() const
{
    return validationErrors().isEmpty();
}

Label LabelDraft::toLabel(const foundation::Clock &clock) const
{
    if (!isValid())
        throw StateError(QStringLiteral("Cannot convert invalid draft to Label"));
    const foundation::DateTime now = clock.now();
    // These three are dereferenced below, and isValid does not prove that they are set.
    if (!type || !iconCode || !iconBackgroundColor)
        throw StateError(QStringLiteral("Cannot convert incomplete draft to Label"));
    // The name needs no test of its own here, because an absent name already fails isValid.
    return Label{
        .id = id ? *id : foundation::Ids::uuidV4(),
        .type = *type,
        .iconCode = *iconCode,
        .iconBackgroundColor = *iconBackgroundColor,
        .name = *name,
        .parentId = parentId,
        .organizationId = QString(),
        .createdAt = now,
        .updatedAt = now,
    };
}

LabelDraft LabelDraft::copyWith(const Changes &c) const
{
    // Nothing is validated on copying, so a half-filled draft can be copied at any stage.
    return LabelDraft{
        .id = c.id.orKeep(id),
        .type = c.type.orKeep(type),
        .iconCode = c.iconCode.orKeep(iconCode),
        .iconBackgroundColor = c.iconBackgroundColor.orKeep(iconBackgroundColor),
        .name = c.name.orKeep(name),
        .parentId = c.parentId.orKeep(parentId),
    };
}

} // namespace tovrik
