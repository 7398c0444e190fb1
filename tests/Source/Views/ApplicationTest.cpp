#include "Source/Views/View.Application.h"
#include "ViewTestSupport.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(GeneralErrorReport, ExceptionFromAHandlerIsShownAndTheWindowStaysUsable)
{
    TScriptedDialogs dialogs;
    QPushButton button(QStringLiteral("Count"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw std::runtime_error("Error Message");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(dialogs.errors, QStringList{"Error Message"});
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.errors.size(), 1);
}

} // namespace
