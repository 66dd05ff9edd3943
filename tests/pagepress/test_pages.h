#pragma once

#include "pagepress/blank_page.h"
#include "pagepress/pdf_assembly.h"

#include <QBuffer>
#include <QColor>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// A page view that fills its whole area with one colour; `askAgain` makes it ask to be rebuilt
// after every paint, and each paint then takes the next colour of `colours`.
class ColourPage final : public pagepress::BlankPage {
public:
    explicit ColourPage(QList<QColor> colours, bool askAgain = false, QSize size = {100, 50})
        : m_colours(std::move(colours)), m_askAgain(askAgain), m_size(size)
    {
    }

    std::unique_ptr<QWidget> createPageContent(const pagepress::PageContext &context) const override
    {
        ++builds;
        auto view = std::make_unique<View>(m_colours, m_size, m_askAgain ? context.rebuildRequester() : std::function<void()>(), paints);
        return view;
    }

    mutable int builds = 0;
    std::shared_ptr<int> paints = std::make_shared<int>(0);

private:
    class View final : public QWidget {
    public:
        View(QList<QColor> colours, QSize size, std::function<void()> askAgain, std::shared_ptr<int> paints)
            : m_colours(std::move(colours)), m_size(size), m_askAgain(std::move(askAgain)), m_paints(std::move(paints))
        {
        }
        QSize sizeHint() const override { return m_size; }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.fillRect(rect(), m_colours.at(std::min<qsizetype>(*m_paints, m_colours.size() - 1)));
            ++*m_paints;
            if (m_askAgain)
                m_askAgain();
        }

    private:
        QList<QColor> m_colours;
        QSize m_size;
        std::function<void()> m_askAgain;
        std::shared_ptr<int> m_paints;
    };

    QList<QColor> m_colours;
    bool m_askAgain;
    QSize m_size;
};

// A PDF opened from bytes with Qt PDF.
class LoadedPdf {
public:
    explicit LoadedPdf(const QByteArray &bytes) : m_bytes(bytes), m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }
    QPdfDocument &document() { return m_document; }
    bool ok() const { return m_document.status() == QPdfDocument::Status::Ready; }
    int pages() const { return m_document.pageCount(); }
    QSizeF pagePoints(int page) const { return m_document.pagePointSize(page); }
    // The page rendered at `dpi` on white paper.
    QImage render(int page, double dpi = 72)
    {
        const QSizeF points = pagePoints(page);
        const QImage ink = m_document.render(page, (points * dpi / 72).toSize());
        QImage paper(ink.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, ink);
        return paper;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

// The document Qt's PDF writer makes of `images` for `setup`: one page each, fitted and centred
// inside the margins, lossless. The bytes pagepress's own writer must match.
inline QByteArray qtPdfWriterDocument(const QList<QImage> &images, const pagepress::PageSetup &setup)
{
    const QPageLayout layout(pagepress::pdfPageSize(setup.pageFormat),
                             setup.orientation == pagepress::DocumentOrientation::landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(), QPageLayout::Point);
    const QRectF inside = QRectF(layout.fullRectPoints()).adjusted(setup.margins, setup.margins, -setup.margins, -setup.margins);
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Ordova"));
    writer.setResolution(72);
    writer.setPageLayout(layout);
    QPainter painter;
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (i == 0) {
            painter.begin(&writer);
            painter.setRenderHint(QPainter::LosslessImageRendering);
        } else {
            writer.newPage();
        }
        painter.drawImage(pagepress::fitCentred(images[i].size(), inside), images[i]);
    }
    painter.end();
    return document;
}

// Two documents byte for byte; a difference is told by where it starts, not by dumping both.
inline ::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at
                                         << ": \"" << actual.mid(at, 40).toPercentEncoding().toStdString() << "\" against \""
                                         << expected.mid(at, 40).toPercentEncoding().toStdString() << '"';
}

// A document with its creation date (to the second, the one part that differs between two
// documents of the same pages) taken out.
inline QByteArray withoutCreationDate(QByteArray document)
{
    const qsizetype start = document.indexOf("/CreationDate (D:");
    if (start >= 0)
        document.remove(start, document.indexOf(')', start) + 1 - start);
    return document;
}

} // namespace testsupport
