// Readable failure messages for Qt values in GoogleTest assertions.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& aText, std::ostream* aOut) {
    *aOut << '"' << aText.toStdString() << '"';
}
