// The core is tested headless: a QCoreApplication gives the event loop that the file monitor reports through.
// Run with --database-helper, the program is one of the separate processes of the database tests.
#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "DatabaseHelper.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kDatabaseHelperFlag) == 0) return RunDatabaseHelper(argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
