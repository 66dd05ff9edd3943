#pragma once

#include "tovrik/infrastructure/backend/client/api_response.h"
#include "tovrik/infrastructure/backend/records/transfer_record.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <variant>

namespace tovrik {

// What an unsuccessful answer gives for its translation into an account error: the status, the
// error value (none, a text, or a decoded string-keyed map) and the body (none, a text, or a
// decoded record shown by its name and text form).
struct ApiErrorSource {
    struct Record {
        QString typeName;
        QString text;
    };
    using ErrorValue = std::variant<std::monostate, QString, foundation::OrderedJson>;
    using BodyValue = std::variant<std::monostate, QString, Record>;

    int status = 0;
    ErrorValue error;
    BodyValue body;

    template <typename T>
    static ApiErrorSource of(const Response<T> &response)
    {
        ApiErrorSource source;
        source.status = response.statusCode();
        if (response.error)
            source.error = *response.error;
        if (response.body) {
            if constexpr (TransferRecord<T>)
                source.body = Record{QString::fromLatin1(T::typeName), response.body->toString()};
            else
                source.body = Record{QStringLiteral("Object"), QString::fromStdString(response.body->dump())};
        }
        return source;
    }
};

} // namespace tovrik
