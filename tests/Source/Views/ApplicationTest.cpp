/*
 * Checks that an exception thrown from an event handler is caught and reported as an error dialog,
 * and that the widget goes on handling events afterwards. TScriptedDialogs records the error texts
 * instead of showing dialogs.
 */
#include "Source/Views/View.Application.h"
#include "ViewTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A window whose handler fails the first time it runs.
class TFailingOnce : public QWidget {
public:
    // Counts every User event, the throwing one included, so 2 after the second event shows that
    // handling resumed.
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QWidget::event(e);
        if (++handled == 1) throw std::runtime_error("Error Message");
        return true;
    }
};

TEST(GeneralErrorReport, ExceptionFromAHandlerIsShownAndTheWindowStaysUsable) {
    TScriptedDialogs dialogs;
    TFailingOnce window;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&window, &first);
    EXPECT_EQ(dialogs.errors, QStringList{"Error Message"});
    QEvent second(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&window, &second));
    EXPECT_EQ(window.handled, 2);
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST(GeneralErrorReport, ExceptionOfAnUnknownKindIsReportedToo) {
    TScriptedDialogs dialogs;
    struct TThrows : QObject {
        // An int is not a std::exception, so this reaches the fallback "Unknown error" text.
        bool event(QEvent*) override { throw 42; }
    } thrower;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &e);
    EXPECT_EQ(dialogs.errors, QStringList{"Unknown error"});
}

} // namespace
