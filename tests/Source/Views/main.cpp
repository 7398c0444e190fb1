#include "Source/Views/View.Application.h"

#include <QLocale>
#include <gtest/gtest.h>

// The views need a real application object; tests run on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Numbers and dates read the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    Q_INIT_RESOURCE(quillstat); // the sample document, for tests that copy it
    return RUN_ALL_TESTS();
}
