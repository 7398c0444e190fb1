/*
 * Turns a failed QS_ASSERT into an EAssertionFailed naming the source file, without its folders,
 * and the line.
 */
#include "Core/Core.Errors.h"

#include <QFileInfo>

void CoreAssert(bool aCondition, const char* aUnit, int aLine) {
    if (aCondition) [[likely]]
        return;
    throw EAssertionFailed(QStringLiteral("Assertion failure (%1, line %2)")
                               .arg(QFileInfo(QString::fromUtf8(aUnit)).fileName())
                               .arg(aLine));
}
