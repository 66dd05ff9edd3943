// Makes the empty database new users start from (ready_made_database.h) at the path it is given.

#include "tovrik/infrastructure/database/powersync/ready_made_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ready_made_database <file>\n");
        return 2;
    }
    try {
        tovrik::ReadyMadeDatabase::write(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_ready_made_database: %s\n", error.what());
        return 1;
    }
    return 0;
}
