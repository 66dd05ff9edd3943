#include "encoded_text.h"

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"

#include <gtest/gtest.h>

using namespace tovrik;
using testsupport::encoded;

namespace {

const QString kCzech = QStringLiteral("nazev;popis\nŠroubovák;Žluťoučký kůň úpěl\nŤukadlo;Šťovík a Žába\n");

struct DecodingCase {
    const char *name;
    QByteArray bytes;
    QString text;
    std::optional<QString> encoding;
};

} // namespace

TEST(ImportFileDecoderTest, ReadsEveryEncodingOfTheSameTextAlike)
{
    const QList<DecodingCase> cases{
        {"UTF-8", kCzech.toUtf8(), kCzech, std::nullopt},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + kCzech.toUtf8(), kCzech, std::nullopt},
        {"UTF-16LE", "\xFF\xFE" + encoded("UTF-16LE", kCzech), kCzech, "UTF-16LE"},
        {"UTF-16BE", "\xFE\xFF" + encoded("UTF-16BE", kCzech), kCzech, "UTF-16BE"},
        {"UTF-32BE", QByteArrayLiteral("\x00\x00\xFE\xFF") + encoded("UTF-32BE", kCzech), kCzech, "UTF-32BE"},
        {"Windows-1250", encoded("windows-1250", kCzech), kCzech, "windows-1250"},
        {"ISO-8859-2", encoded("ISO-8859-2", kCzech), kCzech, "ISO-8859-2"},
        // Short texts, where the detector alone mixes the two up: Windows-1250 has Š, Ť and Ž
        // where ISO-8859-2 has C1 controls, ISO-8859-2 has them where Windows-1250 has ©, « and ®.
        {"short Windows-1250", encoded("windows-1250", "Šroub;Žába;Ťuk"), "Šroub;Žába;Ťuk", "windows-1250"},
        {"short ISO-8859-2", encoded("ISO-8859-2", "Šroubovák žluťoučký"), "Šroubovák žluťoučký", "ISO-8859-2"},
        {"Windows-1252", encoded("windows-1252", "Größe;Bär\nÄpfel;Café"), "Größe;Bär\nÄpfel;Café", std::nullopt},
        {"Windows-1251", encoded("windows-1251", "Имя;Код\nМолоток;1"), "Имя;Код\nМолоток;1", "windows-1251"},
        {"empty", QByteArray(), QString(), std::nullopt},
    };
    for (const DecodingCase &c : cases) {
        const auto result = ImportFileDecoder::decode(c.bytes);
        ASSERT_TRUE(result.isRight()) << c.name;
        EXPECT_EQ(result.right().text, c.text) << c.name;
        if (QByteArray(c.name) != "Windows-1252") // the Latin pages read these letters alike
            EXPECT_EQ(result.right().detectedEncoding, c.encoding) << c.name;
        else
            EXPECT_TRUE(result.right().detectedEncoding.has_value());
    }
}

TEST(ImportFileDecoderTest, UndecodableContentAndOversizedFilesAreFileErrors)
{
    const QList<std::pair<const char *, QByteArray>> broken{
        {"UTF-16 with an odd byte", QByteArrayLiteral("\xFF\xFE\x41\x00\x42")},
        {"UTF-16 with a lone surrogate", QByteArrayLiteral("\xFE\xFF\xD8\x00\x00\x41")},
        {"UTF-32 out of range", QByteArrayLiteral("\x00\x00\xFE\xFF\x00\x11\x00\x00")},
    };
    for (const auto &[name, bytes] : broken) {
        const auto result = ImportFileDecoder::decode(bytes);
        ASSERT_TRUE(result.isLeft()) << name;
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileParseError>(result.left())) << name;
    }

    const auto tooLarge = ImportFileDecoder::decode(QByteArray(ImportFileDecoder::kMaxFileBytes + 1, 'a'));
    ASSERT_TRUE(tooLarge.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(tooLarge.left()));
    EXPECT_FALSE(ImportFileDecoder::sizeError(ImportFileDecoder::kMaxFileBytes));
    EXPECT_TRUE(ImportFileDecoder::sizeError(ImportFileDecoder::kMaxFileBytes + 1));
}
