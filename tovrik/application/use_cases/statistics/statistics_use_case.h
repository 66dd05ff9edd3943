#pragma once

#include "tovrik/domain/repositories/statistics_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// What every statistics use case holds: the statistics repository, whose stream its call
// forwards, and the use-case logger that logs the subscription and a summary of every value and
// drops the stream's errors (a dashboard card keeps its last value).
class StatisticsUseCase {
public:
    StatisticsUseCase(StatisticsRepositoryPtr repository, UseCaseLogger logger)
        : m_repository(std::move(repository)), m_logger(std::move(logger))
    {
    }

protected:
    const StatisticsRepository &repository() const { return *m_repository; }
    const UseCaseLogger &logger() const { return m_logger; }

private:
    StatisticsRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
