#pragma once

#include <QApplication>

// Shows the busy cursor while work the user waits for (reading or counting a document) runs on the UI
// thread; restored when the scope ends, also by an exception.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
