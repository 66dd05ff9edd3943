#include "fuzz/fuzz_target.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ordova_fuzz {

namespace {

std::map<std::string, TargetFunction> &registeredTargets()
{
    static std::map<std::string, TargetFunction> targets;
    return targets;
}

} // namespace

bool registerTarget(const char *name, TargetFunction function)
{
    return registeredTargets().emplace(name, function).second;
}

} // namespace ordova_fuzz

// Every target replays every kept input of its corpus; a crash, a sanitizer report or a broken
// check names the input on standard error before it runs.
TEST(FuzzCorpus, EveryTargetReplaysItsKeptInputs)
{
    const QDir corpus(qEnvironmentVariable("ORDOVA_FUZZ_CORPUS"));
    ASSERT_TRUE(corpus.exists()) << "ORDOVA_FUZZ_CORPUS names no folder";
    ASSERT_GE(ordova_fuzz::registeredTargets().size(), 9u);
    for (const auto &[name, target] : ordova_fuzz::registeredTargets()) {
        SCOPED_TRACE(name);
        const QDir folder(corpus.filePath(QString::fromStdString(name)));
        const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(inputs.isEmpty()) << "no seed corpus in " << folder.path().toStdString();
        for (const QString &input : inputs) {
            QFile file(folder.filePath(input));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "replaying %s\n", qPrintable(file.fileName()));
            EXPECT_EQ(target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
        }
    }
    // Every corpus folder belongs to a target.
    for (const QString &folder : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(ordova_fuzz::registeredTargets().contains(folder.toStdString())) << folder.toStdString();
}
