#pragma once

#include "tovrik/infrastructure/backend/records/transfer_record.h"

#include <array>
#include <utility>

// The records of POST "/data": one batch of queued local changes, applied by the backend in one
// transaction, and its answer.

namespace tovrik {

// The kind of one change.
enum class DataPost_RequestBody_Batch_ItemOp { put, patch, delete_ };

template <>
struct WireEnum<DataPost_RequestBody_Batch_ItemOp> {
    static constexpr const char *typeName = "DataPost$RequestBody$Batch$ItemOp";
    static constexpr std::array<std::pair<DataPost_RequestBody_Batch_ItemOp, const char *>, 3> wireValues{{
        {DataPost_RequestBody_Batch_ItemOp::put, "PUT"},
        {DataPost_RequestBody_Batch_ItemOp::patch, "PATCH"},
        {DataPost_RequestBody_Batch_ItemOp::delete_, "DELETE"},
    }};
};

// "DataPost$RequestBody$Batch$ItemOp." and the constant's name (put, patch, delete).
QString toString(DataPost_RequestBody_Batch_ItemOp op);

// One change: `data` holds the row's values (a JSON object) and is left out when absent.
struct DataPost_RequestBody_Batch_Item {
    DataPost_RequestBody_Batch_ItemOp op = DataPost_RequestBody_Batch_ItemOp::put;
    QString table;
    QString id;
    std::optional<foundation::OrderedJson> data;

    static constexpr const char *typeName = "DataPost$RequestBody$Batch$Item";
    static constexpr auto jsonFields()
    {
        using R = DataPost_RequestBody_Batch_Item;
        return std::make_tuple(jsonField("op", &R::op), jsonField("table", &R::table), jsonField("id", &R::id),
                               jsonField("data", &R::data, FieldRule::jsonObject));
    }
    TOVRIK_TRANSFER_RECORD(DataPost_RequestBody_Batch_Item)
};

// The changes in the order given.
struct DataPost_RequestBody {
    QList<DataPost_RequestBody_Batch_Item> batch;

    static constexpr const char *typeName = "DataPost$RequestBody";
    static constexpr auto jsonFields() { return std::make_tuple(jsonField("batch", &DataPost_RequestBody::batch)); }
    TOVRIK_TRANSFER_RECORD(DataPost_RequestBody)
};

// `processed` is read from any JSON number and kept and written as a floating-point number.
struct CrudResponseDto {
    bool success = false;
    double processed = 0;
    std::optional<QString> error;
    std::optional<bool> retryable;

    static constexpr const char *typeName = "CrudResponseDto";
    static constexpr auto jsonFields()
    {
        using R = CrudResponseDto;
        return std::make_tuple(jsonField("success", &R::success), jsonField("processed", &R::processed),
                               jsonField("error", &R::error), jsonField("retryable", &R::retryable));
    }
    TOVRIK_TRANSFER_RECORD(CrudResponseDto)
};

} // namespace tovrik
