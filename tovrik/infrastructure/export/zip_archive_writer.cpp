#include "tovrik/infrastructure/export/zip_archive_writer.h"

#include <zip.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tovrik {

namespace {

// libzip is opened on the first archive, not with the program: it brings OpenSSL's libcrypto
// along, and loading both at every start costs the first frame a few milliseconds for what
// only an export uses. The functions keep their names and signatures from the library's header.
struct LibZip {
#define ORDOVA_ZIP_FUNCTIONS(X)                                                                                      \
    X(zip_close) X(zip_discard) X(zip_error_fini) X(zip_error_init) X(zip_error_strerror) X(zip_file_add)             \
    X(zip_file_set_mtime) X(zip_open_from_source) X(zip_set_file_compression) X(zip_source_buffer)                    \
    X(zip_source_buffer_create) X(zip_source_close) X(zip_source_error) X(zip_source_free) X(zip_source_keep)        \
    X(zip_source_open) X(zip_source_read) X(zip_source_seek) X(zip_source_tell) X(zip_strerror)
#define ORDOVA_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    ORDOVA_ZIP_FUNCTIONS(ORDOVA_ZIP_MEMBER)
#undef ORDOVA_ZIP_MEMBER
    std::string error;

    // The library, opened once (by its ABI's file name); throws when it cannot be.
    static const LibZip &get()
    {
        static const LibZip library = open();
        if (!library.error.empty())
            throw std::runtime_error("Could not load libzip: " + library.error);
        return library;
    }

private:
    static LibZip open()
    {
        LibZip library;
        void *handle = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            library.error = dlerror();
            return library;
        }
#define ORDOVA_ZIP_RESOLVE(name)                                                                                     \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                        \
    if (!library.name && library.error.empty())                                                                      \
        library.error = "no function " #name;
        ORDOVA_ZIP_FUNCTIONS(ORDOVA_ZIP_RESOLVE)
#undef ORDOVA_ZIP_RESOLVE
        return library;
    }
#undef ORDOVA_ZIP_FUNCTIONS
};

[[noreturn]] void fail(const std::string &what, zip_error_t *error)
{
    const LibZip &lib = LibZip::get();
    const std::string message = what + ": " + lib.zip_error_strerror(error);
    lib.zip_error_fini(error);
    throw std::runtime_error(message);
}

// Gives the archive up and throws what went wrong with it.
[[noreturn]] void discard(const std::string &what, zip_t *archive)
{
    const LibZip &lib = LibZip::get();
    const std::string message = what + ": " + lib.zip_strerror(archive);
    lib.zip_discard(archive);
    throw std::runtime_error(message);
}

[[noreturn]] void fail(const std::string &what, zip_source_t *source) { fail(what, LibZip::get().zip_source_error(source)); }

} // namespace

QByteArray ZipArchiveWriter::write(const QList<Entry> &entries, const foundation::DateTime &modified)
{
    const LibZip &lib = LibZip::get();
    zip_error_t error;
    lib.zip_error_init(&error);
    // The archive is written into this growing buffer, kept past zip_close to be read back.
    std::unique_ptr<zip_source_t, decltype(LibZip::zip_source_free)> buffer(lib.zip_source_buffer_create(nullptr, 0, 0, &error), lib.zip_source_free);
    if (!buffer)
        fail("Could not create the archive buffer", &error);
    zip_t *archive = lib.zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive)
        fail("Could not open the archive", &error);
    lib.zip_source_keep(buffer.get());
    const time_t mtime = time_t(modified.microsecondsSinceEpoch() / foundation::DateTime::kMicrosPerSecond);
    for (const Entry &entry : entries) {
        // Not copied: libzip reads the content at zip_close, while the list still holds it.
        zip_source_t *content = lib.zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
        if (!content)
            discard("Could not add " + entry.name.toStdString(), archive);
        const zip_int64_t index = lib.zip_file_add(archive, entry.name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            lib.zip_source_free(content);
            discard("Could not add " + entry.name.toStdString(), archive);
        }
        if (lib.zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0
            || lib.zip_file_set_mtime(archive, zip_uint64_t(index), mtime, 0) < 0)
            discard("Could not set up " + entry.name.toStdString(), archive);
    }
    if (lib.zip_close(archive) < 0)
        discard("Could not write the archive", archive);

    zip_source_t *source = buffer.get();
    if (lib.zip_source_open(source) < 0)
        fail("Could not read the archive", source);
    QByteArray bytes;
    if (lib.zip_source_seek(source, 0, SEEK_END) < 0)
        fail("Could not read the archive", source);
    const zip_int64_t size = lib.zip_source_tell(source);
    if (size < 0 || lib.zip_source_seek(source, 0, SEEK_SET) < 0)
        fail("Could not read the archive", source);
    bytes.resize(qsizetype(size));
    zip_int64_t read = 0;
    while (read < size) {
        const zip_int64_t chunk = lib.zip_source_read(source, bytes.data() + read, zip_uint64_t(size - read));
        if (chunk <= 0)
            break;
        read += chunk;
    }
    lib.zip_source_close(source);
    if (read != size)
        throw std::runtime_error("Could not read the archive back");
    return bytes;
}

} // namespace tovrik
