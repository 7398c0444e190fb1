/*
 * Routes every event through one override that turns an exception escaping a handler into a logged
 * warning plus an error dialog over the active window.
 */
#include "Source/Views/View.Application.h"

#include "Source/Core/Core.Version.h"
#include "Source/Views/View.Dialogs.h"

#include <QLoggingCategory>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcApp, "quillstat.app")
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quillstat"));
    setApplicationVersion(QLatin1String(kQuillstatVersion));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    // Reached only after an exception was caught: the event counts as unhandled and the event loop
    // keeps running.
    return false;
}

void TApplication::reportError(const QString& message) {
    qCWarning(lcApp) << "error report:" << message;
    userDialogs().error(activeWindow(), message);
}
