// Process start to the first painted frame: the real tovrik (window, engine, plug-ins and the
// application library, through its whole start-up) against a minimal Qt Widgets program that opens
// an empty window. tovrik starts twice over: for a new user (a fresh data folder each start: the
// first frame is the onboarding) and for a returning user (a data folder whose user has seen the
// onboarding and whose register was seeded: the first frame is the items screen). All are started
// the same way (a fresh process, the same headless platform unless QT_QPA_PLATFORM says otherwise)
// and timed until they report their first painted frame on standard output. Their repetitions are
// interleaved, so that a busy machine slows all alike, and the ratios are taken of the medians.

#include <benchmark/benchmark.h>

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

// Starts `program` and answers the seconds until it wrote "first frame"; waits for its end.
double secondsToFirstFrame(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *const argv[] = {const_cast<char *>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
        throw std::runtime_error(std::string("cannot start ") + program);
    close(out[1]);
    std::string seen;
    char buffer[256];
    ssize_t n = 0;
    while (seen.find("first frame") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<std::size_t>(n));
    const auto end = std::chrono::steady_clock::now();

    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (seen.find("first frame") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " did not report its first frame");
    return std::chrono::duration<double>(end - start).count();
}

// Every start's time, per program.
std::vector<double> minimalStarts;
std::vector<double> newUserStarts;
std::vector<double> returningUserStarts;

// Points the started programs at a home of their own.
void useHome(const QString &home)
{
    setenv("HOME", home.toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit().constData(), 1);
}

// The home of the returning user: the onboarding seen, the register seeded by an earlier start.
QTemporaryDir *returningHome()
{
    static QTemporaryDir *home = [] {
        auto *dir = new QTemporaryDir;
        const QString data = dir->filePath(QStringLiteral(".local/share/tovrik"));
        auto store = std::make_shared<tovrik::BoxStore>();
        store->init(data);
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        tovrik::LocalSettingsService service(store);
        service.init().waitForFinished();
        tovrik::LocalSettings settings = service.getSettings();
        settings.hasSeenOnboarding = true;
        auto written = service.updateSettings(settings);
        while (!written.isFinished())
            QCoreApplication::processEvents();
        return dir;
    }();
    return home;
}

// `prepare` (optional) gives each start its home.
void timeStarts(benchmark::State &state, const char *program, std::vector<double> &starts,
                const std::function<QString()> &prepare = {})
{
    for (auto _ : state) {
        try {
            if (prepare)
                useHome(prepare());
            const double seconds = secondsToFirstFrame(program);
            state.SetIterationTime(seconds);
            starts.push_back(seconds);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

void BM_MinimalWindowFirstFrame(benchmark::State &state)
{
    timeStarts(state, ORDOVA_MINIMAL_WINDOW, minimalStarts);
}

// A new user: a fresh home at every start, so the first frame is the onboarding.
void BM_TovrikNewUserFirstFrame(benchmark::State &state)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> homes;
    timeStarts(state, ORDOVA_HOST_BINARY, newUserStarts, [] {
        homes.push_back(std::make_unique<QTemporaryDir>());
        return homes.back()->path();
    });
}

// A returning user: the first frame is the items screen over the seeded register.
void BM_TovrikReturningUserFirstFrame(benchmark::State &state)
{
    timeStarts(state, ORDOVA_HOST_BINARY, returningUserStarts, [] { return returningHome()->path(); });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

BENCHMARK(BM_MinimalWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(8);
BENCHMARK(BM_TovrikNewUserFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(8);
BENCHMARK(BM_TovrikReturningUserFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(8);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Both programs run headless with a home of their own; tovrik ends after its first frame.
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORDOVA_EXIT_AFTER_FIRST_FRAME", "1", 1);
    if (!getenv("XDG_RUNTIME_DIR")) {
        setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);
    }

    // Repetitions of the two alternate unless the command line says otherwise.
    std::vector<char *> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    const auto report = [](const char *what, const std::vector<double> &starts) {
        if (minimalStarts.empty() || starts.empty())
            return;
        std::cout << "Start to first painted frame, tovrik (" << what << ") / a minimal Qt Widgets window: "
                  << median(starts) / median(minimalStarts) << "x (medians " << median(starts) * 1000 << " ms / "
                  << median(minimalStarts) * 1000 << " ms of " << starts.size() << " and " << minimalStarts.size()
                  << " starts; goal: at most 2x)" << std::endl;
    };
    report("new user, onboarding", newUserStarts);
    report("returning user, items", returningUserStarts);
    benchmark::Shutdown();
    return 0;
}
