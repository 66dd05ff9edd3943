/*
 * Decodes what the extension answers to a control call into a list of typed instructions. The
 * answer is parsed and checked as an array first, then each element goes through
 * instructionFromJson, which picks a variant alternative by key and reads that kind's fields.
 * Order is kept from the array to the list.
 */
#include "replivo/sync/instruction.h"

#include "replivo/sync/format_exception.h"
#include "replivo/sync/json_fields.h"

#include <stdexcept>

namespace replivo {

using foundation::OrderedJson;

Instruction instructionFromJson(const OrderedJson &json)
{
    if (!json.is_object())
        throw std::invalid_argument("An instruction is not an object: " + json.dump());
    if (json.contains("LogLine")) {
        const OrderedJson &body = json_fields::requiredObject(json, "LogLine");
        return LogLine{json_fields::requiredString(body, "severity"), json_fields::requiredString(body, "line")};
    }
    if (json.contains("UpdateSyncStatus")) {
        const OrderedJson &body = json_fields::requiredObject(json, "UpdateSyncStatus");
        // The status sits one level deeper, under its own "status" key inside the body.
        return UpdateSyncStatus{CoreSyncStatus::fromJson(json_fields::requiredObject(body, "status"))};
    }
    if (json.contains("EstablishSyncStream")) {
        const OrderedJson &body = json_fields::requiredObject(json, "EstablishSyncStream");
        return EstablishSyncStream{json_fields::requiredObject(body, "request")};
    }
    if (json.contains("FetchCredentials")) {
        const OrderedJson &body = json_fields::requiredObject(json, "FetchCredentials");
        return FetchCredentials{json_fields::requiredBool(body, "did_expire")};
    }
    if (json.contains("CloseSyncStream")) {
        const OrderedJson &body = json_fields::requiredObject(json, "CloseSyncStream");
        return CloseSyncStream{json_fields::requiredBool(body, "hide_disconnect")};
    }
    // This kind and the next two carry no data, so only the key's presence counts and its value is
    // not checked.
    if (json.contains("FlushFileSystem"))
        return FlushFileSystem{};
    if (json.contains("DidCompleteSync"))
        return DidCompleteSync{};
    if (json.contains("ContinueLine"))
        return ContinueLine{};
    // An unrecognised object is kept whole instead of throwing, so one new kind does not cost the
    // caller the rest of the answer.
    return UnknownSyncInstruction{json};
}

QList<Instruction> instructionsFromAnswer(const QByteArray &answer)
{
    // The last argument turns parse exceptions off: malformed text, an empty answer included,
    // yields a discarded value, which the next check turns into FormatException.
    const OrderedJson json = OrderedJson::parse(answer.constData(), answer.constData() + answer.size(), nullptr, false);
    if (json.is_discarded())
        throw FormatException(QStringLiteral("The sync extension's answer is not JSON"));
    if (!json.is_array())
        throw std::invalid_argument("The sync extension's answer is not an array: " + json.dump());
    QList<Instruction> instructions;
    instructions.reserve(qsizetype(json.size()));
    // One bad element throws out of the loop, so the instructions decoded before it are not
    // returned either.
    for (const OrderedJson &element : json)
        instructions.append(instructionFromJson(element));
    return instructions;
}

} // namespace replivo
