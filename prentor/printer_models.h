#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace prentor {

// How a model feeds the label under its head: `top` prints the picture as drawn, `left` sideways.
enum class PrintDirection { left, top };

// Every NIIMBOT model, in the order of the model table.
enum class PrinterModel {
    a20, a203, a63, a8, a8P, b1, b11, b16, b18, b18s, b2, b203, b21, b21Pro, b21C2b, b21L2b, b21s,
    b21sC2b, b3, b31, b32, b32r, b3s, b3sP, b4, b50, b50w, betty, c1, d101, d11, d11H, d11Pro, d110,
    d110M, d11s, ep2mH, et10, fust, h1, h1s, hiD110, hiNbD11, jcM90, jcb3s, k2, k3, k3W, m2H, m3,
    mp3k, mp3kW, n1, p1, p18, p1s, s1, s3, s6, s6P, t2s, t6, t7, t8, t8s, tp2mH, z401,
};

inline constexpr int kPrinterModelCount = 67;

// One row of the model table. `confirmed` is false for rows whose values are our defaults.
struct PrinterModelMeta {
    PrinterModel model = PrinterModel::b1;
    QList<int> ids;
    int dpi = 203;
    PrintDirection printDirection = PrintDirection::top;
    int printheadPixels = 384;
    QList<int> paperTypes;
    int densityMin = 1;
    int densityMax = 5;
    int densityDefault = 3;
    bool confirmed = false;
};

// The value name ("b21Pro") and the display name ("B21_PRO") of a model.
QString modelValueName(PrinterModel model);
QString modelDisplayName(PrinterModel model);

// The 67 rows, in model order.
const QList<PrinterModelMeta> &printerModels();
const PrinterModelMeta &modelMeta(PrinterModel model);
// The first row listing `modelId`, or none.
std::optional<PrinterModelMeta> findModelById(int modelId);
// The row used for a printer whose model id no row lists.
const PrinterModelMeta &fallbackModelMeta();

// The first two characters (one for a one-character name) of every model's value name in upper
// case, without repeats, sorted by character code.
QStringList getAllModelPrefixes();
// Whether an advertised name starts (ignoring case) with one of the model prefixes.
bool isNiimbotPrinterName(const QString &name);

} // namespace prentor
