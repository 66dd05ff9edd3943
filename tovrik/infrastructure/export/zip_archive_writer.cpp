#include "tovrik/infrastructure/export/zip_archive_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tovrik {

namespace {

[[noreturn]] void fail(const std::string &what, zip_error_t *error)
{
    const std::string message = what + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error(message);
}

// Gives the archive up and throws what went wrong with it.
[[noreturn]] void discard(const std::string &what, zip_t *archive)
{
    const std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
}

[[noreturn]] void fail(const std::string &what, zip_source_t *source) { fail(what, zip_source_error(source)); }

} // namespace

QByteArray ZipArchiveWriter::write(const QList<Entry> &entries, const foundation::DateTime &modified)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into this growing buffer, kept past zip_close to be read back.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(zip_source_buffer_create(nullptr, 0, 0, &error), &zip_source_free);
    if (!buffer)
        fail("Could not create the archive buffer", &error);
    zip_t *archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive)
        fail("Could not open the archive", &error);
    zip_source_keep(buffer.get());
    const time_t mtime = time_t(modified.microsecondsSinceEpoch() / foundation::DateTime::kMicrosPerSecond);
    for (const Entry &entry : entries) {
        // Not copied: libzip reads the content at zip_close, while the list still holds it.
        zip_source_t *content = zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
        if (!content)
            discard("Could not add " + entry.name.toStdString(), archive);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(content);
            discard("Could not add " + entry.name.toStdString(), archive);
        }
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0
            || zip_file_set_mtime(archive, zip_uint64_t(index), mtime, 0) < 0)
            discard("Could not set up " + entry.name.toStdString(), archive);
    }
    if (zip_close(archive) < 0)
        discard("Could not write the archive", archive);

    zip_source_t *source = buffer.get();
    if (zip_source_open(source) < 0)
        fail("Could not read the archive", source);
    QByteArray bytes;
    if (zip_source_seek(source, 0, SEEK_END) < 0)
        fail("Could not read the archive", source);
    const zip_int64_t size = zip_source_tell(source);
    if (size < 0 || zip_source_seek(source, 0, SEEK_SET) < 0)
        fail("Could not read the archive", source);
    bytes.resize(qsizetype(size));
    zip_int64_t read = 0;
    while (read < size) {
        const zip_int64_t chunk = zip_source_read(source, bytes.data() + read, zip_uint64_t(size - read));
        if (chunk <= 0)
            break;
        read += chunk;
    }
    zip_source_close(source);
    if (read != size)
        throw std::runtime_error("Could not read the archive back");
    return bytes;
}

} // namespace tovrik
