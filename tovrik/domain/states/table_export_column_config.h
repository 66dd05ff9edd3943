#pragma once

#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include <QStringList>

#include <utility>

namespace tovrik {

// The optional columns of the printed item table. The record built with no field given is the
// default configuration: location, type and note column on, the others off.
struct TableExportColumnConfig {
    bool showDescription = false;
    bool showLocation = true;
    bool showType = true;
    bool showTags = false;
    bool showNoteColumn = true;
    bool showCount = false;
    bool showExpiration = false;

    struct Changes {
        Given<bool> showDescription{};
        Given<bool> showLocation{};
        Given<bool> showType{};
        Given<bool> showTags{};
        Given<bool> showNoteColumn{};
        Given<bool> showCount{};
        Given<bool> showExpiration{};
    };
    TableExportColumnConfig copyWith(const Changes &c) const
    {
        return TableExportColumnConfig{
            .showDescription = c.showDescription.orKeep(showDescription),
            .showLocation = c.showLocation.orKeep(showLocation),
            .showType = c.showType.orKeep(showType),
            .showTags = c.showTags.orKeep(showTags),
            .showNoteColumn = c.showNoteColumn.orKeep(showNoteColumn),
            .showCount = c.showCount.orKeep(showCount),
            .showExpiration = c.showExpiration.orKeep(showExpiration),
        };
    }

    // The English names of the printed columns for the printing change entry, the same in every
    // language: "ID" and "Name", then the enabled ones in a fixed order that puts "Notes" last.
    QStringList enabledColumnNames() const
    {
        QStringList names{QStringLiteral("ID"), QStringLiteral("Name")};
        const std::pair<bool, const char *> optional[] = {{showDescription, "Description"}, {showLocation, "Location"},
                                                          {showType, "Type"},               {showTags, "Tags"},
                                                          {showCount, "Count"},             {showExpiration, "Expiration"},
                                                          {showNoteColumn, "Notes"}};
        for (const auto &[shown, name] : optional) {
            if (shown)
                names.append(QLatin1String(name));
        }
        return names;
    }

    static constexpr const char *typeName = "TableExportColumnConfig";
    static constexpr std::array<const char *, 7> fieldNames{
        "showDescription", "showLocation", "showType", "showTags", "showNoteColumn", "showCount", "showExpiration"};
    auto fields() const
    {
        return std::tie(showDescription, showLocation, showType, showTags, showNoteColumn, showCount, showExpiration);
    }
    friend bool operator==(const TableExportColumnConfig &, const TableExportColumnConfig &) = default;
    TOVRIK_RECORD(TableExportColumnConfig)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
