#pragma once

#include "engine/api/app_engine.h"

#include <stdexcept>

namespace engine {

// A message that does not decode: truncated, of an unknown type, with invalid UTF-8 text or
// nested too deeply.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one binary codec of the channels.
//
// A value is a type byte followed by its content: 0 null, 1 true, 2 false, 3 a 64-bit integer
// and 4 a double (8 bytes each, little-endian), 5 UTF-8 text and 6 bytes (a size, then the
// bytes), 7 a list (a size, then the values) and 8 a map (a size, then text key and value pairs).
// Sizes are unsigned LEB128 numbers below 2^31.
//
// A method call is its name as a text value followed by its arguments. A reply is empty for "not
// implemented", the byte 0 and the value for a success, or the byte 1 followed by the error's
// code and message as text values and its details.
class MessageCodec {
public:
    // Nesting deeper than this does not decode (so hostile input cannot exhaust the stack).
    static constexpr int kMaxDepth = 128;

    static QByteArray encode(const Value &value);
    // Throws CodecError unless `bytes` hold exactly one value.
    static Value decode(const QByteArray &bytes);

    static QByteArray encodeCall(const MethodCall &call);
    static MethodCall decodeCall(const QByteArray &bytes);

    static QByteArray encodeReply(const MethodReply &reply);
    static MethodReply decodeReply(const QByteArray &bytes);
};

} // namespace engine
