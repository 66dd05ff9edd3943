/*
 * Checks the message codec from three sides: values, calls and replies must come back equal after
 * encoding and decoding, malformed messages written by hand must throw CodecError, and random
 * bytes must do one or the other. The round trips alone would not notice a change made to the
 * encoder and the decoder alike, so the handwritten bytes are what ties the tests to the actual
 * layout. The tests share no state, only the helpers that build extreme values.
 */
#include "engine/message_codec.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <limits>

using engine::CodecError;
using engine::MessageCodec;
using engine::MethodCall;
using engine::MethodReply;
using engine::Value;
using engine::ValueList;
using engine::ValueMap;

namespace {

// Wraps a text in depth lists, so nested(2) is [["bottom"]] and nested(0) is the text alone. The
// tests use it on both sides of the limit: kMaxDepth lists must decode, and one more must be
// refused.
Value nested(int depth)
{
    Value v = QStringLiteral("bottom");
    for (int i = 0; i < depth; ++i)
        v = ValueList{v};
    return v;
}

// Covers the zero byte, which would end a C string, and the values from 128 up, which are negative
// where char is signed.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

struct RoundTrip {
    const char *name;
    Value value;
};

} // namespace

TEST(MessageCodec, EveryValueSurvivesTheRoundTrip)
{
    // The cases sit at the edges of a type or a size. The large text is 300000 characters of two
    // UTF-8 bytes each, so its size in bytes differs from its length, and the long list has more
    // than 65535 entries, too many for a 16-bit count.
    const RoundTrip cases[] = {
        {"null", Value()},
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"minus one", -1},
        {"int64 min", std::numeric_limits<std::int64_t>::min()},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"double", 3.25},
        {"negative zero", -0.0},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"smallest denormal", std::numeric_limits<double>::denorm_min()},
        {"empty text", QString()},
        {"non-ASCII text", QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy 🐎 ∑ 日本")},
        {"text with NUL", QString(QChar(0)) + QStringLiteral("after")},
        {"large text", QString(300000, QChar(0x17E))},
        {"empty bytes", QByteArray()},
        {"every byte", allByteValues()},
        {"large bytes", QByteArray(5 * 1024 * 1024, '\xAB')},
        {"empty list", ValueList{}},
        {"empty map", ValueMap{}},
        {"mixed list", ValueList{Value(), true, 7, 1.5, QStringLiteral("a"), QByteArray("b"), ValueList{}, ValueMap{}}},
        {"map with non-ASCII keys", ValueMap{{QStringLiteral("název"), 1}, {QStringLiteral(""), Value()},
                                             {QStringLiteral("položky"), ValueList{QStringLiteral("čaj"), 2}}}},
        {"deepest allowed nesting", nested(MessageCodec::kMaxDepth)},
        {"long list", Value(ValueList(70000, Value(1)))},
    };
    for (const RoundTrip &c : cases) {
        // Adds the case's name to a failure message, which would otherwise show only the line
        // inside the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageCodec::decode(MessageCodec::encode(c.value)), c.value);
    }
    // NaN is not equal to itself, so it cannot be a row in the table above and is tested with
    // isnan instead.
    const Value decodedNan = MessageCodec::decode(MessageCodec::encode(std::nan("")));
    ASSERT_TRUE(decodedNan.asDouble());
    EXPECT_TRUE(std::isnan(*decodedNan.asDouble()));
}

TEST(MessageCodec, ValuesKeepTheirTypes)
{
    // A flag is no integer, an integer no double, text no bytes.
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(QStringLiteral("a")), Value(QByteArray("a")));
    EXPECT_EQ(MessageCodec::decode(MessageCodec::encode(Value(1))).type(), Value::Type::integer);
    // A double without a fraction must not come back as an integer.
    EXPECT_EQ(MessageCodec::decode(MessageCodec::encode(Value(1.0))).type(), Value::Type::real);
}

TEST(MessageCodec, CallsAndRepliesSurviveTheRoundTrip)
{
    const MethodCall call{QStringLiteral("saveFile"),
                          ValueMap{{QStringLiteral("name"), QStringLiteral("štítky")}, {QStringLiteral("bytes"), QByteArray("%PDF")}}};
    const MethodCall decodedCall = MessageCodec::decodeCall(MessageCodec::encodeCall(call));
    EXPECT_EQ(decodedCall.method, call.method);
    EXPECT_EQ(decodedCall.arguments, call.arguments);

    const MethodReply replies[] = {
        MethodReply::success(),
        MethodReply::success(ValueList{1, QStringLiteral("dva")}),
        MethodReply::error(QStringLiteral("write-failed"), QStringLiteral("Disk plný"), ValueMap{{QStringLiteral("errno"), 28}}),
        MethodReply::notImplemented(),
    };
    // All five fields are compared for each kind of reply, so the fields a kind does not use must
    // come back with their defaults too.
    for (const MethodReply &reply : replies) {
        const MethodReply decoded = MessageCodec::decodeReply(MessageCodec::encodeReply(reply));
        EXPECT_EQ(decoded.kind, reply.kind);
        EXPECT_EQ(decoded.result, reply.result);
        EXPECT_EQ(decoded.errorCode, reply.errorCode);
        EXPECT_EQ(decoded.errorMessage, reply.errorMessage);
        EXPECT_EQ(decoded.errorDetails, reply.errorDetails);
    }
    // "Not implemented" is the empty reply.
    EXPECT_TRUE(MessageCodec::encodeReply(MethodReply::notImplemented()).isEmpty());
}

TEST(MessageCodec, MalformedMessagesAreErrors)
{
    // The encoder has to accept this value, as the call stands outside any EXPECT_THROW; the depth
    // limit is tested on the decoder.
    QByteArray tooDeep = MessageCodec::encode(nested(MessageCodec::kMaxDepth + 1));
    // The sizes are given explicitly because several messages contain zero bytes, where a plain C
    // string would end. The literal before "abc" is split because a hex escape takes in all hex
    // digits that follow, and a, b and c are such digits.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"unknown type", QByteArray("\x09", 1)},
        {"truncated integer", QByteArray("\x03\x01\x02", 3)},
        {"text longer than the message", QByteArray("\x05\x10" "abc", 5)},
        {"invalid UTF-8", QByteArray("\x05\x02\xC3\x28", 4)},
        {"lone surrogate in UTF-8", QByteArray("\x05\x03\xED\xA0\x80", 5)},
        {"bytes left over", QByteArray("\x00\x00", 2)},
        {"size field too long", QByteArray("\x06\xFF\xFF\xFF\xFF\xFF\x01", 7)},
        {"list count beyond the message", QByteArray("\x07\xFF\xFF\xFF\x07", 5)},
        {"map cut short", QByteArray("\x08\x01\x03", 3)},
        {"repeated map key", QByteArray("\x08\x02\x01k\x00\x01k\x00", 8)},
        {"nesting too deep", tooDeep},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(MessageCodec::decode(c.bytes), CodecError);
    }
    // Calls and replies have rules of their own beyond those for values: an encoded 7 is a good
    // value but not a call. An empty message, in turn, is an error for decode but the "not
    // implemented" reply for decodeReply.
    EXPECT_THROW(MessageCodec::decodeCall(MessageCodec::encode(7)), CodecError);
    EXPECT_THROW(MessageCodec::decodeReply(QByteArray("\x02\x00", 2)), CodecError);
    EXPECT_THROW(MessageCodec::decodeReply(QByteArray("\x01\x00\x00\x00", 4)), CodecError);
}

TEST(MessageCodec, RandomBytesNeverCrashTheDecoder)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    const QByteArray valid = MessageCodec::encode(
        ValueMap{{QStringLiteral("a"), ValueList{1, 2.5, QStringLiteral("čtyři"), QByteArray("xyz")}}, {QStringLiteral("b"), true}});
    int errors = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // Odd rounds use 0 to 63 random bytes, which tend to fail early; even rounds start from a
        // valid message to get deeper into the decoder.
        if (round % 2) {
            bytes.resize(static_cast<qsizetype>(random.bounded(64)));
            for (char &b : bytes)
                b = static_cast<char>(random.bounded(256));
        } else {
            // A valid message with a few bytes changed or cut short.
            bytes = valid.left(static_cast<qsizetype>(random.bounded(valid.size() + 1)));
            for (int flips = 1 + static_cast<int>(random.bounded(3)); flips > 0 && !bytes.isEmpty(); --flips)
                bytes[static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size())))] = static_cast<char>(random.bounded(256));
        }
        // Each decoder answers a value or a CodecError, nothing else.
        const auto decodes = [&](auto decode) {
            try {
                decode(bytes);
            } catch (const CodecError &) {
                ++errors;
            }
        };
        decodes(MessageCodec::decode);
        decodes(MessageCodec::decodeCall);
        decodes(MessageCodec::decodeReply);
    }
    // 20000 rounds with three decoders make 60000 attempts, and more than a third must be refused.
    // This guards against a loop that passes because its input is hardly ever broken.
    EXPECT_GT(errors, 20000);
}
