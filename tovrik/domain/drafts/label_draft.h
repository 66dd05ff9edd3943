#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"

#include <QString>

#include <optional>

namespace tovrik {

// A label while it is being created or edited. Every field may be unset; the record built with no
// field given is the empty draft. No JSON form.
struct LabelDraft {
    std::optional<QString> id{};  // the label being edited; none for a new label
    std::optional<LabelType> type{};
    std::optional<int> iconCode{};
    std::optional<QString> iconBackgroundColor{};  // "#" and eight hexadecimal digits, alpha first
    std::optional<QString> name{};
    std::optional<QString> parentId{};  // none for a root label

    static LabelDraft fromLabel(const Label &label);

    // In this order: LabelNameRequired (carrying the draft's type, tag without one) for a name
    // that is empty after trimming; LabelColorInvalid for a colour that is set but not "#" and
    // exactly eight hexadecimal digits. Label names have no length limits.
    ValidationErrors validationErrors() const;
    ValidationErrorPtr nameError() const;
    bool isValid() const;

    // A new label from a valid, complete draft: the draft's id or a new UUID v4, the empty
    // organisation id (the repository sets it), created and updated now. Throws
    // StateError("Cannot convert invalid draft to Label") for an invalid draft and
    // StateError("Cannot convert incomplete draft to Label") when type, icon or colour is unset.
    Label toLabel(const foundation::Clock &clock = *foundation::Clock::system()) const;

    struct Changes {
        Given<std::optional<QString>> id{};
        Given<std::optional<LabelType>> type{};
        Given<std::optional<int>> iconCode{};
        Given<std::optional<QString>> iconBackgroundColor{};
        Given<std::optional<QString>> name{};
        Given<std::optional<QString>> parentId{};
    };
    LabelDraft copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "LabelDraft";
    static constexpr std::array<const char *, 6> fieldNames{"id", "type", "iconCode", "iconBackgroundColor", "name", "parentId"};
    auto fields() const { return std::tie(id, type, iconCode, iconBackgroundColor, name, parentId); }
    friend bool operator==(const LabelDraft &, const LabelDraft &) = default;
    TOVRIK_RECORD(LabelDraft)

private:
    static bool isValidHexColor(const QString &text);
};

} // namespace tovrik
