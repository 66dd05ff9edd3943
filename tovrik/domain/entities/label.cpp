/*
 * Builds a changed copy of a label: each member is taken from the change set when given there,
 * else from the label itself.
 */
#include "tovrik/domain/entities/label.h"

namespace tovrik {

Label Label::copyWith(const Changes &c) const
{
    // A given but empty parentId makes the copy a root, whereas leaving parentId out keeps the
    // present parent.
    return Label{
        .id = c.id.orKeep(id),
        .type = c.type.orKeep(type),
        .iconCode = c.iconCode.orKeep(iconCode),
        .iconBackgroundColor = c.iconBackgroundColor.orKeep(iconBackgroundColor),
        .name = c.name.orKeep(name),
        .parentId = c.parentId.orKeep(parentId),
        .organizationId = c.organizationId.orKeep(organizationId),
        .createdAt = c.createdAt.orKeep(createdAt),
        .updatedAt = c.updatedAt.orKeep(updatedAt),
    };
}

} // namespace tovrik
