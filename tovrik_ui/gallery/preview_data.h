#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Plain display records of the import previews, for the component gallery: the same design as
// the wizard's cards without the import's rows.
namespace tovrik_ui::gallery {

enum class LabelPreviewType { location, type, tag };
enum class LabelPreviewStatus { valid, error };
enum class LabelPreviewLayout { table, cards, compact };
enum class ItemPreviewStatus { valid, error };

// "LabelPreviewType.location" and so on: the enumeration's name, a full stop, the value's name.
QString toString(LabelPreviewType value);
QString toString(LabelPreviewStatus value);
QString toString(LabelPreviewLayout value);
QString toString(ItemPreviewStatus value);
// The value's name alone ("location").
QString valueName(LabelPreviewType value);

struct ItemPreviewData {
    QString name;
    QString code;
    QString location;
    QString type;
    int quantity = 1;
    QStringList tags;
    ItemPreviewStatus status = ItemPreviewStatus::valid;
    std::optional<QStringList> errors;

    friend bool operator==(const ItemPreviewData &, const ItemPreviewData &) = default;
};

struct LabelPreviewData {
    int rowNumber = 0;
    LabelPreviewType type = LabelPreviewType::tag;
    std::optional<QString> parentName;
    QString name;
    LabelPreviewStatus status = LabelPreviewStatus::valid;
    std::optional<QString> errorMessage;

    friend bool operator==(const LabelPreviewData &, const LabelPreviewData &) = default;
};

} // namespace tovrik_ui::gallery
