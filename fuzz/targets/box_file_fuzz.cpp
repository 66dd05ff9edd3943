// The settings box files: any file, and any payload in a well-formed frame (so that the value
// reader is reached past the checksum), with the application's value adapters.
#include "fuzz/fuzz_target.h"

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_file.h"
#include "tovrik/infrastructure/local_storage/box_store.h"

#include <QtEndian>

namespace {

QByteArray framedBoxPayload(QByteArrayView payload)
{
    QByteArray file = tovrik::box_file::header();
    char length[4];
    qToLittleEndian<quint32>(quint32(payload.size()), length);
    file.append(length, 4);
    file.append(payload);
    char crc[4];
    qToLittleEndian<quint32>(tovrik::box_file::crc32(payload), crc);
    file.append(crc, 4);
    return file;
}

} // namespace

ORDOVA_FUZZ_TARGET(box_file)
{
    if (size == 0)
        return 0;
    static tovrik::BoxStore *store = [] {
        auto *made = new tovrik::BoxStore();
        tovrik::BoxAdapterRegistrar::registerAdapters(*made);
        return made;
    }();
    const tovrik::BoxAdapterRegistry &adapters = *store->adapters();
    const QByteArrayView rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray file = (data[0] & 1) ? framedBoxPayload(rest) : rest.toByteArray();
    try {
        const auto entries = tovrik::box_file::decode(file, adapters);
        // What was read is written again and reads back alike (the box re-encodes each entry).
        QByteArray again = tovrik::box_file::header();
        for (const auto &[key, value] : entries)
            again += tovrik::box_file::encodeEntry(key, value, adapters);
        const auto reread = tovrik::box_file::decode(again, adapters);
        ORDOVA_FUZZ_CHECK(reread.size() == entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            ORDOVA_FUZZ_CHECK(reread[i].first == entries[i].first);
    } catch (const tovrik::BoxError &) {
    } catch (const tovrik::BoxTypeConversionError &) {
    }
    return 0;
}
