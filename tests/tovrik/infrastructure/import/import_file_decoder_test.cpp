/*
 * Checks that file bytes become the right text whichever encoding they were saved in, and that
 * unreadable or oversized input comes back as a typed error. Fixed samples cover byte order marks
 * and the Latin code pages that are easily confused, and generated Czech files then try many short
 * texts, where the evidence for a code page is thin. Test bytes are made by encoding a known
 * string, so the decoded text can be compared with its source.
 */
#include "encoded_text.h"

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"

#include <gtest/gtest.h>

#include <random>

using namespace tovrik;
using testsupport::encoded;

namespace {

// Contains letters such as Š, Ť and Ž, which have different bytes in Windows-1250 and ISO-8859-2,
// so a mistaken choice between the two changes the text.
const QString kCzech = QStringLiteral("nazev;popis\nŠroubovák;Žluťoučký kůň úpěl\nŤukadlo;Šťovík a Žába\n");

// An `encoding` without a value means that the bytes are read as UTF-8 and no other encoding is
// reported.
struct DecodingCase {
    const char *name;
    QByteArray bytes;
    QString text;
    std::optional<QString> encoding;
};

} // namespace

TEST(ImportFileDecoderTest, ReadsEveryEncodingOfTheSameTextAlike)
{
    // A byte order mark decides the encoding and does not appear in the text. The UTF-32 mark
    // starts with zero bytes and needs QByteArrayLiteral, as a plain C string would end at the
    // first one. "Stůl" has the same bytes in both Czech pages, so Windows-1250 is reported, while
    // the š of "škola" is byte B9 in ISO-8859-2, which Windows-1250 would read as ą.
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
        // Letters that several Latin pages read alike: Windows-1250 takes the tie with
        // Windows-1252 and ISO-8859-1, ISO-8859-2 is taken only for bytes of its own letters.
        {"labels in Windows-1250", encoded("windows-1250", "typ;nazev\nlokace;Sklad Č. 1\nstitek;Křehké\ntyp;Nářadí\n"),
         "typ;nazev\nlokace;Sklad Č. 1\nstitek;Křehké\ntyp;Nářadí\n", "windows-1250"},
        {"table in ISO-8859-2", encoded("ISO-8859-2", "nazev\nStůl\n"), "nazev\nStůl\n", "windows-1250"},
        {"bedroom in ISO-8859-2", encoded("ISO-8859-2", "nazev;lokace\nPostel;Ložnice\n"), "nazev;lokace\nPostel;Ložnice\n", "ISO-8859-2"},
        {"schools in ISO-8859-2", encoded("ISO-8859-2", "nazev\nškola\n"), "nazev\nškola\n", "ISO-8859-2"},
        {"Windows-1252", encoded("windows-1252", "Größe;Bär\nÄpfel;Café"), "Größe;Bär\nÄpfel;Café", std::nullopt},
        {"Windows-1251", encoded("windows-1251", "Имя;Код\nМолоток;1"), "Имя;Код\nМолоток;1", "windows-1251"},
        {"empty", QByteArray(), QString(), std::nullopt},
    };
    for (const DecodingCase &c : cases) {
        const auto result = ImportFileDecoder::decode(c.bytes);
        ASSERT_TRUE(result.isRight()) << c.name;
        EXPECT_EQ(result.right().text, c.text) << c.name;
        // For this sample only the text and the presence of some encoding name are fixed, not
        // which name it is.
        if (QByteArray(c.name) != "Windows-1252") // the Latin pages read these letters alike
            EXPECT_EQ(result.right().detectedEncoding, c.encoding) << c.name;
        else
            EXPECT_TRUE(result.right().detectedEncoding.has_value());
    }
}

namespace {

// A short Czech file of one to four rows drawn from `random`: words with every Czech letter but
// "ť" and "Ť" (whose Windows-1250 byte no other Latin page defines, which would settle the
// matter alone).
QString shortCzechFile(std::mt19937 &random)
{
    // Some words have no accented letter, so a file may come out as plain ASCII, with identical
    // bytes in the three encodings tested.
    static const QStringList words{
        "Sklad",  "Č.",     "Křehké",  "Nářadí",  "Stůl",     "Ložnice",  "Židle",   "Šroubovák", "Kuchyň", "Dílna",   "Garáž",
        "Půda",   "Obývák", "Prádlo",  "Ředitel", "Učebna",   "Číslo",    "Nábytek", "Hračky",    "Nádobí", "Jídelna", "Pračka",
        "Mýdlo",  "Ďáblík", "Úklid",   "Žehlička", "Škola",   "Šatna",    "Ěra",     "Ňouma",     "Ústí",   "sešit",   "žárovka",
        "kříž",   "měď",    "ďolík",   "úhel",    "Zámek",    "zásuvka",  "Ó",       "Ý",         "Lampa",  "deska",   "pero",
    };
    // Gives 0 to n - 1. The generator's sequence is fixed by the C++ standard, whereas the library
    // distributions may differ, so the plain remainder yields the same files everywhere.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // The semicolon header has three columns and the comma header two; the cell loop below must
    // match these counts.
    QString text = pick(2) ? QStringLiteral("nazev;lokace;popis\n") : QStringLiteral("name,location\n");
    const QChar delimiter = text.contains(u';') ? u';' : u',';
    const int rows = 1 + pick(4);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < (delimiter == u';' ? 3 : 2); ++c) {
            QStringList cell;
            for (int w = 0, n = 1 + pick(2); w < n; ++w)
                cell.append(words.at(pick(int(words.size()))));
            // About one cell in four also gets a number from 0 to 99.
            if (pick(4) == 0)
                cell.append(QString::number(pick(100)));
            cells.append(cell.join(u' '));
        }
        text += cells.join(delimiter) + u'\n';
    }
    return text;
}

} // namespace

TEST(ImportFileDecoderTest, ShortCzechFilesInEveryCodePageReadBackExactly)
{
    // The fixed seed makes a failure repeatable. The generator runs on across the encodings, so
    // each gets 300 files of its own.
    std::mt19937 random(49);
    for (const char *encoding : {"windows-1250", "ISO-8859-2", "UTF-8"}) {
        int wrong = 0;
        for (int i = 0; i < 300; ++i) {
            const QString text = shortCzechFile(random);
            const auto result = ImportFileDecoder::decode(encoded(encoding, text));
            ASSERT_TRUE(result.isRight()) << encoding << ": " << text.toStdString();
            // Goes on after a wrong file, so one run shows every text that was misread.
            if (result.right().text != text) {
                ++wrong;
                ADD_FAILURE() << encoding << " read as " << result.right().detectedEncoding.value_or("UTF-8").toStdString() << ": "
                              << text.toStdString() << " became " << result.right().text.toStdString();
            }
        }
        EXPECT_EQ(wrong, 0) << encoding;
    }
}

TEST(ImportFileDecoderTest, UndecodableContentAndOversizedFilesAreFileErrors)
{
    // The first has three bytes after its mark, one and a half units. The second has the high
    // surrogate D800 followed by 0041, which is no low surrogate. The third holds 110000, one past
    // the last code point 10FFFF.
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

    // UTF-16 saved without its mark is named as such, in either byte order.
    for (const char *encoding : {"UTF-16LE", "UTF-16BE"}) {
        // Encoding under a name with an explicit byte order writes no mark, which is just the
        // input wanted here.
        const auto unmarked = ImportFileDecoder::decode(encoded(encoding, kCzech));
        ASSERT_TRUE(unmarked.isLeft()) << encoding;
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportUnmarkedUtf16Error>(unmarked.left())) << encoding;
    }

    const auto tooLarge = ImportFileDecoder::decode(QByteArray(ImportFileDecoder::kMaxFileBytes + 1, 'a'));
    ASSERT_TRUE(tooLarge.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(tooLarge.left()));
    // The limit itself is still allowed, and one byte more is refused. The size can be checked on
    // its own, without the content.
    EXPECT_FALSE(ImportFileDecoder::sizeError(ImportFileDecoder::kMaxFileBytes));
    EXPECT_TRUE(ImportFileDecoder::sizeError(ImportFileDecoder::kMaxFileBytes + 1));
}
