// The environment file reader over any text.
#include "fuzz/fuzz_target.h"

#include "tovrik/core/env_file.h"

#include <QString>

ORDOVA_FUZZ_TARGET(env_file)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const tovrik::EnvFile env = tovrik::EnvFile::parse(text);
    // Whatever the text, a missing key answers the fallback.
    ORDOVA_FUZZ_CHECK(env.get(QStringLiteral("\n"), QStringLiteral("fallback")) == QStringLiteral("fallback"));
    return 0;
}
