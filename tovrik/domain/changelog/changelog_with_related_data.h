#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/label.h"

#include <QList>

#include <optional>

namespace tovrik {

// A change entry with the labels it names resolved for display and, in the organisation history,
// the element and user it is about. The organisation-only fields stay none in the history of one
// element. No JSON form.
struct ChangelogWithRelatedData {
    Changelog changelog;
    std::optional<QString> itemName{};
    std::optional<QString> itemId{};
    std::optional<QString> labelName{};
    std::optional<QString> labelId{};
    std::optional<QString> userName{};
    std::optional<QString> userIdDisplay{};
    std::optional<Label> oldLocation{};
    std::optional<Label> newLocation{};
    std::optional<Label> oldType{};
    std::optional<Label> newType{};
    std::optional<QList<Label>> oldTags{};  // none, never empty, when no id resolves
    std::optional<QList<Label>> newTags{};
    std::optional<Label> oldParentLabel{};
    std::optional<Label> newParentLabel{};
    std::optional<LabelType> elementLabelType{};
    // Organisation history only: whether the item of an item entry still exists. A missing item
    // may still carry a name (the entry's old name), so the name alone cannot tell.
    bool itemFound = false;

    static constexpr const char *typeName = "ChangelogWithRelatedData";
    static constexpr std::array<const char *, 17> fieldNames{
        "changelog", "itemName", "itemId", "labelName", "labelId", "userName", "userIdDisplay", "oldLocation",
        "newLocation", "oldType", "newType", "oldTags", "newTags", "oldParentLabel", "newParentLabel",
        "elementLabelType", "itemFound"};
    auto fields() const
    {
        return std::tie(changelog, itemName, itemId, labelName, labelId, userName, userIdDisplay, oldLocation,
                        newLocation, oldType, newType, oldTags, newTags, oldParentLabel, newParentLabel,
                        elementLabelType, itemFound);
    }
    friend bool operator==(const ChangelogWithRelatedData &, const ChangelogWithRelatedData &) = default;
    TOVRIK_RECORD(ChangelogWithRelatedData)
};

} // namespace tovrik
