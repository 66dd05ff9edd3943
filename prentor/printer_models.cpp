/*
 * Keeps the table of printer models and answers lookups by model, by numeric id and by advertised
 * name. The names and the settings sit in two lists that both use the enum value as index, so
 * their order has to follow PrinterModel. The settings are built once, on first use: every model
 * gets a default row, then the known ones are overwritten in place. Name matching works from
 * prefixes derived from the name list, so a new name there can widen it too.
 */
#include "prentor/printer_models.h"

#include <algorithm>
#include <array>

namespace prentor {

namespace {

struct ModelNames {
    const char *value;
    const char *display;
};

// Entry n belongs to the enum value n. The array size rejects surplus entries, but a missing one
// would shift the names after it and leave null pointers at the end.
constexpr std::array<ModelNames, kPrinterModelCount> kNames{{
    {"a20", "A20"}, {"a203", "A203"}, {"a63", "A63"}, {"a8", "A8"}, {"a8P", "A8_P"}, {"b1", "B1"},
    {"b11", "B11"}, {"b16", "B16"}, {"b18", "B18"}, {"b18s", "B18S"}, {"b2", "B2"}, {"b203", "B203"},
    {"b21", "B21"}, {"b21Pro", "B21_PRO"}, {"b21C2b", "B21_C2B"}, {"b21L2b", "B21_L2B"},
    {"b21s", "B21S"}, {"b21sC2b", "B21S_C2B"}, {"b3", "B3"}, {"b31", "B31"}, {"b32", "B32"},
    {"b32r", "B32R"}, {"b3s", "B3S"}, {"b3sP", "B3S_P"}, {"b4", "B4"}, {"b50", "B50"},
    {"b50w", "B50W"}, {"betty", "BETTY"}, {"c1", "C1"}, {"d101", "D101"}, {"d11", "D11"},
    {"d11H", "D11_H"}, {"d11Pro", "D11_PRO"}, {"d110", "D110"}, {"d110M", "D110_M"},
    {"d11s", "D11S"}, {"ep2mH", "EP2M_H"}, {"et10", "ET10"}, {"fust", "FUST"}, {"h1", "H1"},
    {"h1s", "H1S"}, {"hiD110", "HI_D110"}, {"hiNbD11", "HI_NB_D11"}, {"jcM90", "JC_M90"},
    {"jcb3s", "JCB3S"}, {"k2", "K2"}, {"k3", "K3"}, {"k3W", "K3_W"}, {"m2H", "M2_H"}, {"m3", "M3"},
    {"mp3k", "MP3K"}, {"mp3kW", "MP3K_W"}, {"n1", "N1"}, {"p1", "P1"}, {"p18", "P18"},
    {"p1s", "P1S"}, {"s1", "S1"}, {"s3", "S3"}, {"s6", "S6"}, {"s6P", "S6_P"}, {"t2s", "T2S"},
    {"t6", "T6"}, {"t7", "T7"}, {"t8", "T8"}, {"t8s", "T8S"}, {"tp2mH", "TP2M_H"}, {"z401", "Z401"},
}};

using D = PrintDirection;
using M = PrinterModel;

// Fills the struct by position, so the arguments have to keep the order of its fields; the closing
// true marks the row as confirmed.
PrinterModelMeta confirmedRow(M model, QList<int> ids, int dpi, D direction, int printhead, QList<int> paperTypes,
                              int densityMin, int densityMax, int densityDefault)
{
    return PrinterModelMeta{model, std::move(ids), dpi, direction, printhead, std::move(paperTypes),
                            densityMin, densityMax, densityDefault, true};
}

// A row whose printer data is not known here: our defaults.
PrinterModelMeta defaultRow(M model, QList<int> ids = {})
{
    return PrinterModelMeta{model, std::move(ids), 203, D::top, 384, {1}, 1, 5, 3, false};
}

QList<PrinterModelMeta> buildTable()
{
    QList<PrinterModelMeta> rows;
    rows.reserve(kPrinterModelCount);
    // Seeds a row for each enum value first, so that set() below can assign by index; this needs
    // the enum to run from 0 without gaps.
    for (int i = 0; i < kPrinterModelCount; ++i)
        rows.append(defaultRow(M(i)));
    const auto set = [&rows](PrinterModelMeta row) { rows[int(row.model)] = std::move(row); };
    set(confirmedRow(M::a20, {2817}, 203, D::top, 400, {1, 2, 4}, 1, 5, 3));
    set(confirmedRow(M::a63, {2054}, 300, D::top, 851, {1, 4, 2}, 1, 15, 10));
    set(confirmedRow(M::b1, {4096}, 203, D::top, 384, {1, 2, 4}, 1, 5, 3));
    set(confirmedRow(M::b11, {51457}, 203, D::top, 384, {1, 2, 3, 5, 4}, 6, 15, 10));
    set(confirmedRow(M::b18, {3584}, 203, D::left, 96, {1, 4, 6, 7, 3}, 1, 3, 2));
    set(confirmedRow(M::b21, {768}, 203, D::top, 384, {1, 2, 3, 4}, 1, 5, 3));
    set(confirmedRow(M::b21Pro, {785}, 300, D::top, 591, {1, 2, 3, 4}, 1, 5, 3));
    set(confirmedRow(M::b21C2b, {771, 775}, 203, D::top, 384, {1, 3, 4, 2}, 1, 5, 3));
    set(confirmedRow(M::b3s, {256, 260, 262}, 203, D::top, 576, {1, 2, 3, 4}, 1, 5, 3));
    set(confirmedRow(M::c1, {5120}, 300, D::left, 178, {3}, 1, 5, 3));
    set(confirmedRow(M::d11, {512}, 203, D::left, 96, {1, 4}, 1, 3, 2));
    set(confirmedRow(M::d110, {2304, 2305}, 203, D::left, 96, {1, 4}, 1, 3, 2));
    set(confirmedRow(M::et10, {5376}, 203, D::top, 1600, {3}, 3, 3, 3));
    set(confirmedRow(M::p1, {1024}, 300, D::left, 697, {8}, 1, 5, 3));
    set(confirmedRow(M::t2s, {53250}, 203, D::top, 832, {1, 2}, 1, 20, 15));
    // Ids known to be shared with the rows above; the rest of these rows are our defaults.
    set(defaultRow(M::hiNbD11, {512}));
    set(defaultRow(M::hiD110, {2305}));
    set(defaultRow(M::a8, {256}));
    set(defaultRow(M::jcb3s, {256}));
    return rows;
}

} // namespace

QString modelValueName(PrinterModel model)
{
    return QString::fromLatin1(kNames[std::size_t(model)].value);
}

QString modelDisplayName(PrinterModel model)
{
    return QString::fromLatin1(kNames[std::size_t(model)].display);
}

const QList<PrinterModelMeta> &printerModels()
{
    // Built on the first call and kept until the program ends, so references handed out by
    // printerModels() and modelMeta() stay valid.
    static const QList<PrinterModelMeta> table = buildTable();
    return table;
}

const PrinterModelMeta &modelMeta(PrinterModel model)
{
    return printerModels()[int(model)];
}

std::optional<PrinterModelMeta> findModelById(int modelId)
{
    // Rows are searched in enum order, which settles shared ids: 2305 is listed by d110 and
    // hiD110, and d110 comes first.
    for (const PrinterModelMeta &row : printerModels()) {
        if (row.ids.contains(modelId))
            return row;
    }
    return std::nullopt;
}

const PrinterModelMeta &fallbackModelMeta()
{
    // Carries the model b1 but not its table row: it has no ids, lists only paper type 1 and is
    // not confirmed.
    static const PrinterModelMeta fallback = defaultRow(PrinterModel::b1);
    return fallback;
}

QStringList getAllModelPrefixes()
{
    QStringList prefixes;
    for (const ModelNames &names : kNames) {
        // a20 and a203 both give A2, so the second is skipped.
        const QString prefix = QString::fromLatin1(names.value).toUpper().left(2);
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    // QString's operator< compares UTF-16 code units: character-code order.
    std::sort(prefixes.begin(), prefixes.end());
    return prefixes;
}

bool isNiimbotPrinterName(const QString &name)
{
    static const QStringList prefixes = getAllModelPrefixes();
    // " d110" becomes "D110", which then matches through the prefix D1.
    const QString upper = name.trimmed().toUpper();
    return std::any_of(prefixes.begin(), prefixes.end(), [&upper](const QString &p) { return upper.startsWith(p); });
}

} // namespace prentor
