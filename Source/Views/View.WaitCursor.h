#pragma once

#include <QApplication>

// Shows the busy cursor while work the user waits for runs on the UI thread (reading or counting a document,
// listing or deleting a long history, computing its statistics); restored when the scope ends, also by an
// exception. Scopes may nest.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
