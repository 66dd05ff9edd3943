#pragma once

#include "replivo/sync/core_sync_status.h"

#include "foundation/ordered_json.h"

#include <QString>

#include <variant>

namespace replivo {

// The instructions the sync extension answers a control call with (one JSON object each, whose
// single key names the kind).
struct LogLine {
    QString severity;
    QString line;
};
struct UpdateSyncStatus {
    CoreSyncStatus status;
};
struct EstablishSyncStream {
    foundation::OrderedJson request;
};
struct FetchCredentials {
    bool didExpire = false;
};
struct CloseSyncStream {
    bool hideDisconnect = false;
};
struct FlushFileSystem {};
struct DidCompleteSync {};
// The extension stored part of a long line: "line_continue" stores the next part.
struct ContinueLine {};
struct UnknownSyncInstruction {
    foundation::OrderedJson instruction;
};

using Instruction = std::variant<LogLine, UpdateSyncStatus, EstablishSyncStream, FetchCredentials, CloseSyncStream, FlushFileSystem,
                                 DidCompleteSync, ContinueLine, UnknownSyncInstruction>;

// Decodes one element of an answer: the first known key present (in the order above) decides the
// kind. Throws std::invalid_argument (a type error) when the element is not an object or the
// value of one of the first five kinds lacks a field of the right type.
Instruction instructionFromJson(const foundation::OrderedJson &json);

// Decodes a whole answer, a JSON array of instruction objects; throws std::invalid_argument when
// it is not one and FormatException when it is not JSON.
QList<Instruction> instructionsFromAnswer(const QByteArray &answer);

} // namespace replivo
