/*
 * Turns values, calls and replies into bytes and back. Writer appends to one growing buffer,
 * Reader moves a cursor over the input, and the two mirror each other case by case, so a change to
 * one needs the same change in the other. The parts of a call or reply follow each other without
 * separators and must be read in the order they were written. Input that breaks the format, or has
 * bytes left at its end, raises CodecError.
 */
#include "engine/message_codec.h"

#include <QStringDecoder>

#include <cstring>
#include <limits>

namespace engine {

namespace {

// The position in this list is the byte on the wire: inserting or reordering entries changes the
// format, so a new one goes at the end.
enum Tag : char { tagNull, tagTrue, tagFalse, tagInt, tagDouble, tagText, tagBytes, tagList, tagMap };

constexpr quint32 kMaxSize = 0x7FFFFFFF;

class Writer {
public:
    QByteArray out;

    void byte(char b) { out.append(b); }

    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Zero still writes one byte, hence the do loop.
    void size(std::size_t n)
    {
        if (n > kMaxSize)
            throw CodecError("value too large to encode");
        do {
            char b = static_cast<char>(n & 0x7F);
            n >>= 7;
            if (n)
                b = static_cast<char>(b | 0x80);
            out.append(b);
        } while (n);
    }

    void fixed64(quint64 bits)
    {
        for (int i = 0; i < 8; ++i)
            out.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }

    void text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        // The size counts UTF-8 bytes, not QString characters: "é" is one character but writes the
        // size 2.
        size(static_cast<std::size_t>(utf8.size()));
        out.append(utf8);
    }

    void value(const Value &v)
    {
        switch (v.type()) {
        case Value::Type::null: byte(tagNull); return;
        case Value::Type::boolean: byte(*v.asBool() ? tagTrue : tagFalse); return;
        case Value::Type::integer:
            byte(tagInt);
            fixed64(static_cast<quint64>(*v.asInt()));
            return;
        case Value::Type::real: {
            byte(tagDouble);
            quint64 bits = 0;
            const double d = *v.asDouble();
            std::memcpy(&bits, &d, sizeof bits);
            fixed64(bits);
            return;
        }
        case Value::Type::text:
            byte(tagText);
            text(*v.asText());
            return;
        case Value::Type::bytes:
            byte(tagBytes);
            size(static_cast<std::size_t>(v.asBytes()->size()));
            out.append(*v.asBytes());
            return;
        case Value::Type::list:
            byte(tagList);
            size(v.asList()->size());
            for (const Value &item : *v.asList())
                value(item);
            return;
        case Value::Type::map:
            byte(tagMap);
            size(v.asMap()->size());
            for (const auto &[key, item] : *v.asMap()) {
                // Keys go out without a type byte, which is why Reader reads them with text() and
                // not value().
                text(key);
                value(item);
            }
            return;
        }
    }
};

// Keeps a bare pointer into the caller's array, so that array must outlive the reader unchanged.
// The cursor moves only after need() has confirmed that the bytes are there, so m_pos never passes
// m_size.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}

    bool atEnd() const { return m_pos == m_size; }

    char byte()
    {
        need(1);
        return m_data[m_pos++];
    }

    qsizetype size()
    {
        quint64 n = 0;
        for (int shift = 0;; shift += 7) {
            // At most five bytes are read (shifts 0 to 28). They can carry 35 bits, so the number
            // is built in 64 bits and checked against the limit afterwards.
            if (shift > 28)
                throw CodecError("size field too long");
            const auto b = static_cast<unsigned char>(byte());
            n |= static_cast<quint64>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        if (n > kMaxSize)
            throw CodecError("size out of range");
        return static_cast<qsizetype>(n);
    }

    quint64 fixed64()
    {
        need(8);
        quint64 bits = 0;
        // char may be signed: without the cast to unsigned char, 0xFF would widen to all ones and
        // overwrite the higher bytes.
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<quint64>(static_cast<unsigned char>(m_data[m_pos + i])) << (8 * i);
        m_pos += 8;
        return bits;
    }

    QByteArray raw(qsizetype n)
    {
        need(n);
        QByteArray bytes(m_data + m_pos, n);
        m_pos += n;
        return bytes;
    }

    QString text()
    {
        const QByteArray utf8 = raw(size());
        // Stateless makes a sequence cut off at the end an error instead of holding it back for a
        // next call. The conversion runs when the result is assigned to the QString, so hasError()
        // means something only after that.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder(utf8);
        if (decoder.hasError())
            throw CodecError("text is not valid UTF-8");
        return s;
    }

    Value value(int depth)
    {
        // The outermost value has depth 0, so depth 128 still decodes; a list there can only be
        // empty, as its items would be at 129.
        if (depth > MessageCodec::kMaxDepth)
            throw CodecError("values nested too deeply");
        switch (byte()) {
        case tagNull: return {};
        case tagTrue: return true;
        case tagFalse: return false;
        case tagInt: return static_cast<std::int64_t>(fixed64());
        case tagDouble: {
            const quint64 bits = fixed64();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case tagText: return text();
        case tagBytes: return raw(size());
        case tagList: {
            const qsizetype n = size();
            // Every value takes at least one byte: a count beyond the rest is a lie.
            need(n);
            ValueList list;
            list.reserve(static_cast<std::size_t>(n));
            for (qsizetype i = 0; i < n; ++i)
                list.push_back(value(depth + 1));
            return list;
        }
        case tagMap: {
            const qsizetype n = size();
            // An entry takes at least two bytes (key size and value type), so this is a loose
            // bound; the reads in the loop catch the rest.
            need(n);
            ValueMap map;
            for (qsizetype i = 0; i < n; ++i) {
                QString key = text();
                if (map.contains(key))
                    throw CodecError("map key repeated");
                map.emplace(std::move(key), value(depth + 1));
            }
            return map;
        }
        default: throw CodecError("unknown value type");
        }
    }

private:
    void need(qsizetype n) const
    {
        // Compares with the bytes left instead of adding n to m_pos, so no sum can overflow.
        if (n < 0 || n > m_size - m_pos)
            throw CodecError("message truncated");
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

void expectEnd(const Reader &reader)
{
    if (!reader.atEnd())
        throw CodecError("bytes left after the message");
}

} // namespace

QByteArray MessageCodec::encode(const Value &value)
{
    Writer w;
    w.value(value);
    return w.out;
}

Value MessageCodec::decode(const QByteArray &bytes)
{
    Reader r(bytes);
    Value v = r.value(0);
    expectEnd(r);
    return v;
}

QByteArray MessageCodec::encodeCall(const MethodCall &call)
{
    Writer w;
    w.value(call.method);
    w.value(call.arguments);
    return w.out;
}

MethodCall MessageCodec::decodeCall(const QByteArray &bytes)
{
    Reader r(bytes);
    const Value method = r.value(0);
    if (!method.asText())
        throw CodecError("method name is not text");
    MethodCall call{*method.asText(), r.value(0)};
    expectEnd(r);
    return call;
}

QByteArray MessageCodec::encodeReply(const MethodReply &reply)
{
    Writer w;
    switch (reply.kind) {
    case MethodReply::Kind::notImplemented: break;
    case MethodReply::Kind::success:
        // This byte is the reply kind, not a value type: a success with a null result is 0 0,
        // which keeps it apart from the empty reply.
        w.byte(0);
        w.value(reply.result);
        break;
    case MethodReply::Kind::error:
        w.byte(1);
        w.value(reply.errorCode);
        w.value(reply.errorMessage);
        w.value(reply.errorDetails);
        break;
    }
    return w.out;
}

MethodReply MessageCodec::decodeReply(const QByteArray &bytes)
{
    // Has to come before the first read, which would reject empty bytes as truncated.
    if (bytes.isEmpty())
        return MethodReply::notImplemented();
    Reader r(bytes);
    MethodReply reply;
    switch (r.byte()) {
    case 0: reply = MethodReply::success(r.value(0)); break;
    case 1: {
        const Value code = r.value(0);
        const Value message = r.value(0);
        if (!code.asText() || !message.asText())
            throw CodecError("error reply without code or message");
        reply = MethodReply::error(*code.asText(), *message.asText(), r.value(0));
        break;
    }
    default: throw CodecError("unknown reply kind");
    }
    expectEnd(r);
    return reply;
}

} // namespace engine
