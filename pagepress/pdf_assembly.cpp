/*
 * Builds a PDF in one growing byte array, from the header to the cross-reference table. The
 * constructor writes the objects all pages share, addPage appends the objects of one page, and
 * finish adds the page tree, the table and the trailer. Numbers are handed out before the objects
 * are written and beginObject notes where each one starts, so an object can refer to one that
 * comes later in the file. finish moves the bytes out, which ends the assembler's use for that
 * document.
 */
#include "pagepress/pdf_assembly.h"

#include <QImage>
#include <QPageLayout>

#include <cmath>
#include <stdexcept>

namespace pagepress {

namespace {

// The objects every document starts with, numbered as Qt's PDF writer numbers them.
constexpr int kInfo = 1;
constexpr int kCatalog = 2;
constexpr int kPageTree = 3;
constexpr int kGraphicsState = 4;
constexpr int kPatternColorSpace = 5;

// A number as Qt's PDF writer prints it, followed by a space: the whole part, then up to nine
// significant digits in all, cut (not rounded), trailing zeros kept.
QByteArray pdfNumber(double value)
{
    QByteArray text;
    // The whole part has to fit in a quint32, so larger values, infinities and NaN are written as
    // 0.
    if (!std::isfinite(value) || std::abs(value) > 4294967295.0)
        return QByteArrayLiteral("0 ");
    if (value < 0) {
        text += '-';
        value = -value;
    }
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    auto integer = static_cast<quint32>(whole);
    int digits = static_cast<int>(fraction * 1000000000);
    // Nine places can't hold this value, so it is carried into the whole part.
    if (digits == 1000000000) {
        ++integer;
        digits = 0;
    }
    int place = 100000000;
    if (integer == 0) {
        text += '0';
    } else {
        const QByteArray integerText = QByteArray::number(integer);
        text += integerText;
        // Each digit of the whole part takes one from the fraction. For 12.5, `digits` goes from
        // 500000000 to 5000000 and `place` to 1000000, which prints "12.5000000 ". From nine whole
        // digits on, nothing is left of the fraction.
        for (qsizetype i = 0; i < integerText.size(); ++i) {
            place /= 10;
            digits /= 10;
        }
    }
    // Without a remaining fraction the point is left out too: 72 gives "72 ".
    if (digits) {
        text += '.';
        for (; place; place /= 10)
            text += static_cast<char>('0' + (digits / place) % 10);
    }
    text += ' ';
    return text;
}

// The operands of the PDF operator `cm`: a point (x, y) goes to (a*x + c*y + e, b*x + d*y + f).
// Matrices written one after another nest, the last one being applied to the coordinates first.
QByteArray pdfMatrix(double a, double b, double c, double d, double e, double f)
{
    return pdfNumber(a) + pdfNumber(b) + pdfNumber(c) + pdfNumber(d) + pdfNumber(e) + pdfNumber(f) + "cm\n";
}

// A text string: UTF-16 big-endian after a byte-order mark, the bytes "(", ")" and "\" escaped.
QByteArray pdfString(const QString &text)
{
    if (text.isEmpty())
        return QByteArrayLiteral("()");
    QByteArray out("(\xfe\xff");
    for (const QChar c : text) {
        // Escaping works on bytes, not characters, because either half of a UTF-16 unit can look
        // like a delimiter: U+0128 has the low byte 0x28, which is "(".
        for (const char byte : {static_cast<char>(c.unicode() >> 8), static_cast<char>(c.unicode() & 0xff)}) {
            if (byte == '(' || byte == ')' || byte == '\\')
                out += '\\';
            out += byte;
        }
    }
    return out + ')';
}

QByteArray pdfDate(const QDateTime &at)
{
    const QDate day = at.date();
    const QTime time = at.time();
    QByteArray text = QByteArrayLiteral("(D:") + QByteArray::number(day.year()) + QByteArray::number(day.month()).rightJustified(2, '0')
                      + QByteArray::number(day.day()).rightJustified(2, '0') + QByteArray::number(time.hour()).rightJustified(2, '0')
                      + QByteArray::number(time.minute()).rightJustified(2, '0') + QByteArray::number(time.second()).rightJustified(2, '0');
    const int offset = at.offsetFromUtc();
    if (offset == 0)
        return text + "Z)";
    // The sign is taken off before dividing so that hours and minutes both come out positive. An
    // offset of -12600 seconds is 210 minutes and gives -03'30'.
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? '-' : '+') + QByteArray::number(minutes / 60).rightJustified(2, '0') + '\''
           + QByteArray::number(minutes % 60).rightJustified(2, '0') + "')";
}

QByteArray objectRef(int object) { return QByteArray::number(object) + " 0 R"; }

} // namespace

QPageSize pdfPageSize(PageFormat format)
{
    switch (format) {
    case PageFormat::a3:
        return QPageSize(QPageSize::A3);
    case PageFormat::a4:
    case PageFormat::custom:
        return QPageSize(QPageSize::A4);
    case PageFormat::a5:
        return QPageSize(QPageSize::A5);
    case PageFormat::a6:
        return QPageSize(QPageSize::A6);
    case PageFormat::letter:
        return QPageSize(QPageSize::Letter);
    case PageFormat::legal:
        return QPageSize(QPageSize::Legal);
    // The rolls leave the switch to reach the throw below, so the PdfAssembler constructor fails
    // for them before it writes anything.
    case PageFormat::roll57:
    case PageFormat::roll80:
        break;
    }
    throw std::invalid_argument("a roll has no page height; it cannot hold PDF pages");
}

// Small images are enlarged as well. An image of 200 x 100 in an area of 100 x 100 at (10, 10)
// becomes 100 x 50 at (10, 35).
QRectF fitCentred(QSizeF imageSize, const QRectF &area)
{
    const QSizeF fitted = imageSize.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

PdfAssembler::PdfAssembler(const PageSetup &setup, const QDateTime &created)
{
    const QPageLayout layout(pdfPageSize(setup.pageFormat),
                             setup.orientation == DocumentOrientation::landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(), QPageLayout::Point);
    // Page boxes are whole points.
    m_page = layout.fullRectPoints().size();
    m_inside = QRectF(QPointF(0, 0), m_page).adjusted(setup.margins, setup.margins, -setup.margins, -setup.margins);
    // Negative margins need their own test, since they would make the inside larger than the page
    // and pass the other two. On a page 595 points wide, margins of 297 leave a width of 1 and
    // margins of 298 throw.
    if (setup.margins < 0 || m_inside.width() <= 0 || m_inside.height() <= 0)
        throw std::invalid_argument("the page margins leave no room for a page image");

    // The header must come first because the offsets count from the start of this array. The four
    // bytes above 127 in the comment line mark the file as binary for programs that handle it.
    m_document = QByteArrayLiteral("%PDF-1.4\n%\xc3\xa2\xc3\xa3\n");
    // Numbers up to 5 are taken, so the first page gets 6 to 12 and the second 13 to 19.
    m_lastObject = kPatternColorSpace;
    beginObject(kInfo);
    m_document += "<<\n/Title ()\n/Creator " + pdfString(QStringLiteral("Ordova")) + "\n/Producer "
                  + pdfString(QStringLiteral("Qt ") + QLatin1String(qVersion())) + "\n/CreationDate " + pdfDate(created)
                  + "\n>>\nendobj\n";
    // The catalog names the page tree, which finish writes once the pages are known.
    beginObject(kCatalog);
    m_document += "<<\n/Type /Catalog\n/Pages " + objectRef(kPageTree) + "\n>>\nendobj\n";
    beginObject(kGraphicsState);
    m_document += "<<\n/Type /ExtGState\n/SA true\n/SM 0.02\n/ca 1.0\n/CA 1.0\n/AIS false\n/SMask /None>>\nendobj\n";
    beginObject(kPatternColorSpace);
    m_document += "[/Pattern /DeviceRGB]\nendobj\n";
}

// Call this directly before appending the object's body, as the current size becomes its offset.
// The list grows to cover the number, with zeros for any skipped, so every reserved number must be
// begun before finish writes the table.
void PdfAssembler::beginObject(int object)
{
    if (m_offsets.size() <= object)
        m_offsets.resize(object + 1);
    m_offsets[object] = m_document.size();
    m_document += QByteArray::number(object) + " 0 obj\n";
}

// The length is an object of its own, written right after the stream. It counts only `data`, not
// the line break before "endstream".
void PdfAssembler::writeStream(int object, int lengthObject, QByteArrayView dictionary, QByteArrayView filter, QByteArrayView data)
{
    beginObject(object);
    m_document += "<<\n";
    m_document += dictionary;
    m_document += "/Length " + objectRef(lengthObject) + "\n/Filter ";
    m_document += filter;
    m_document += "\n>>\nstream\n";
    m_document += data;
    m_document += "\nendstream\nendobj\n";
    beginObject(lengthObject);
    m_document += QByteArray::number(data.size()) + "\nendobj\n";
}

void PdfAssembler::addPage(PdfImage image)
{
    // All seven numbers are reserved up front because the page's dictionary names objects that
    // follow it.
    const int page = reserveObject();
    const int picture = reserveObject();
    const int pictureLength = reserveObject();
    const int contents = reserveObject();
    const int contentsLength = reserveObject();
    const int resources = reserveObject();
    const int annotations = reserveObject();

    writeStream(picture, pictureLength,
                "/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(image.width) + "\n/Height "
                    + QByteArray::number(image.height) + "\n/BitsPerComponent 8\n/ColorSpace "
                    + (image.grey ? "/DeviceGray" : "/DeviceRGB") + '\n',
                "[/FlateDecode /RunLengthDecode]", image.encoded);
    // The document now has its own copy, so this one is dropped before the rest of the page is
    // built.
    image.encoded = QByteArray();

    beginObject(page);
    m_document += "<<\n/Type /Page\n/Parent " + objectRef(kPageTree) + "\n/Contents " + objectRef(contents) + "\n/Resources "
                  + objectRef(resources) + "\n/Annots " + objectRef(annotations) + "\n/MediaBox [0 0 "
                  + QByteArray::number(m_page.width(), 'f', 6) + ' ' + QByteArray::number(m_page.height(), 'f', 6) + "]\n>>\nendobj\n";
    beginObject(resources);
    m_document += "<<\n/ColorSpace <<\n/PCSp " + objectRef(kPatternColorSpace) + "\n/CSp /DeviceRGB\n/CSpg /DeviceGray\n>>\n"
                  "/ExtGState <<\n/GSa " + objectRef(kGraphicsState) + "\n>>\n/Pattern <<\n>>\n/Font <<\n>>\n"
                  "/XObject <<\n/Im" + QByteArray::number(picture) + ' ' + objectRef(picture) + "\n>>\n>>\nendobj\n";
    beginObject(annotations);
    m_document += "[ ]\nendobj\n";

    // The page's drawing: points with y downwards from the top, then the image fitted and centred
    // inside the margins (an image is drawn into the unit square, upside down).
    const QRectF placed = fitCentred(QSizeF(image.width, image.height), m_inside);
    // Three matrices place the image. The first flips the page so that y runs downwards, the
    // second maps image pixels into `placed`, and the third stretches the unit square to the pixel
    // size and turns it over. On a page 842 high with `placed` starting at y = 10, the image's top
    // edge is pixel row 0, then 10, then 832 in PDF coordinates. Each q needs its Q, or the
    // graphics state would stay unbalanced at the end of the page.
    const QByteArray drawing = "/GSa gs /CSp cs /CSp CS\n" + pdfMatrix(1, 0, 0, -1, 0, m_page.height()) + "q q\nQ\nQ q\nq\nq\n/GSa gs\n"
                               + pdfMatrix(placed.width() / image.width, 0, 0, placed.height() / image.height, placed.x(), placed.y())
                               + pdfNumber(image.width) + "0 0 " + pdfNumber(-image.height) + "0 " + pdfNumber(image.height) + "cm /Im"
                               + QByteArray::number(picture) + "  Do\nQ\nQ Q\n";
    writeStream(contents, contentsLength, {}, "/FlateDecode", deflated(drawing));
    // Recorded last, so a page whose writing threw is neither counted by pages() nor listed in the
    // page tree.
    m_pageObjects.append(page);
}

void PdfAssembler::addPage(QByteArray png)
{
    QImage image = QImage::fromData(png, "PNG");
    // The PNG bytes are no longer needed once decoded and are dropped before the pixels are
    // encoded.
    png = QByteArray();
    if (image.isNull())
        throw std::runtime_error("page image " + std::to_string(pages() + 1) + " is not a PNG image");
    addPage(PdfImage::fromImage(image));
}

QByteArray PdfAssembler::finish()
{
    if (m_pageObjects.isEmpty())
        throw std::invalid_argument("a PDF document needs at least one page");
    beginObject(kPageTree);
    m_document += "<<\n/Type /Pages\n/Kids \n[\n";
    for (const int page : std::as_const(m_pageObjects))
        m_document += objectRef(page) + '\n';
    m_document += "]\n/Count " + QByteArray::number(m_pageObjects.size()) + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";

    // Taken before "xref" is appended, because startxref must give the position of that keyword.
    const qsizetype table = m_document.size();
    // The count includes entry 0: a document of one page has objects 1 to 12 and 13 entries. An
    // entry is exactly 20 bytes, padding and line end included, so that readers can jump to one by
    // its number.
    m_document += "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n";
    for (qsizetype object = 1; object < m_offsets.size(); ++object)
        m_document += QByteArray::number(m_offsets[object]).rightJustified(10, '0') + " 00000 n \n";
    m_document += "trailer\n<<\n/Size " + QByteArray::number(m_offsets.size()) + " \n/Info " + objectRef(kInfo) + "\n/Root "
                  + objectRef(kCatalog) + "\n>>\nstartxref\n" + QByteArray::number(table) + " \n%%EOF\n";
    // With the list empty, calling finish again throws instead of returning a document without its
    // beginning.
    m_pageObjects.clear();
    return std::exchange(m_document, QByteArray());
}

QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup)
{
    PdfAssembler assembler(setup);
    // Each image is moved out of the list, so its memory can go as soon as its page is written. An
    // empty list makes finish throw.
    for (QByteArray &image : images)
        assembler.addPage(std::exchange(image, QByteArray()));
    return assembler.finish();
}

} // namespace pagepress
