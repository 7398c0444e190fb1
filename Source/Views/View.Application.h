#pragma once

#include <QApplication>

// The application object. An exception that leaves an event handler is caught here, in one place:
// its message is shown and the window that raised it stays usable.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error message the way every uncaught error is shown.
    static void reportError(const QString& message);
};
