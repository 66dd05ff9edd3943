// Decoding one 1280 × 720 camera frame through CodeScanner (handed to its worker, decoded, the
// codes back on the main thread) against zxing-cpp's ReadBarcodes on the same pixels with the same
// options, for a frame with one QR code and one without a code.
#include "foundation/clock.h"
#include "ratio_reporter.h"
#include "scanner/code_scanner.h"
#include "scanner/zxing_view.h"
#include "support/scanning/test_frames.h"

#include <ZXing/ReadBarcode.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

// Built on the first call and kept, so both benchmarks of a pair decode the same pixels. That call
// happens while the arguments are evaluated, before the timed loop starts.
const scanner::CameraFrame &frameWithQr()
{
    static const scanner::CameraFrame frame =
        scanner::CameraFrame::fromImage(testsupport::codeFrame({{QStringLiteral("ITEM-000123"), {640, 360}, 240}}));
    return frame;
}

const scanner::CameraFrame &frameWithoutCode()
{
    static const scanner::CameraFrame frame = scanner::CameraFrame::fromImage(testsupport::emptyFrame());
    return frame;
}

// Keeps one frame in flight: each iteration submits it and turns a local event loop until
// frameDecoded quits that loop, so the time includes the way to the worker and back. The scanner
// is constructed outside the timed loop.
void throughCodeScanner(benchmark::State &state, const scanner::CameraFrame &frame, qsizetype expected)
{
    scanner::CodeScanner codeScanner(foundation::Clock::system());
    QEventLoop loop;
    // No real count is -1, so the frame without a code, which expects 0, passes only if the
    // handler has run.
    qsizetype found = -1;
    // With the loop as context object the handler runs in the loop's thread, and the connection
    // ends with the loop.
    QObject::connect(&codeScanner, &scanner::CodeScanner::frameDecoded, &loop, [&](const QList<scanner::DetectedCode> &codes) {
        found = codes.size();
        loop.quit();
    });
    for (auto _ : state) {
        // quit() does nothing to a loop that is not yet running, so the answer has to arrive
        // through the event loop, after submit() has returned.
        codeScanner.submit(frame);
        loop.exec();
    }
    // Checks the count left by the last iteration.
    if (found != expected)
        state.SkipWithError("unexpected number of codes");
}

void readBarcodes(benchmark::State &state, const scanner::CameraFrame &frame, qsizetype expected)
{
    // View and hints are made once, leaving ReadBarcodes alone in the timed loop.
    const ZXing::ImageView view = scanner::zxingViewOf(frame.luminance());
    const ZXing::DecodeHints hints = scanner::codeDecodeHints();
    std::size_t found = 0;
    for (auto _ : state) {
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        found = results.size();
        benchmark::DoNotOptimize(found);
    }
    if (qsizetype(found) != expected)
        state.SkipWithError("unexpected number of codes");
}

void BM_CodeScanner_OneQr(benchmark::State &state) { throughCodeScanner(state, frameWithQr(), 1); }
void BM_ReadBarcodes_OneQr(benchmark::State &state) { readBarcodes(state, frameWithQr(), 1); }
void BM_CodeScanner_NoCode(benchmark::State &state) { throughCodeScanner(state, frameWithoutCode(), 0); }
void BM_ReadBarcodes_NoCode(benchmark::State &state) { readBarcodes(state, frameWithoutCode(), 0); }

BENCHMARK(BM_ReadBarcodes_OneQr)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CodeScanner_OneQr)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadBarcodes_NoCode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CodeScanner_NoCode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QGuiApplication, which picks its platform plugin on construction; a non-empty
    // value from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("A 1280 x 720 frame with one QR code, CodeScanner / ReadBarcodes", "BM_CodeScanner_OneQr",
                        "BM_ReadBarcodes_OneQr", 1.2);
    reporter.printRatio("A 1280 x 720 frame without a code, CodeScanner / ReadBarcodes", "BM_CodeScanner_NoCode",
                        "BM_ReadBarcodes_NoCode", 1.2);
    benchmark::Shutdown();
    return 0;
}
