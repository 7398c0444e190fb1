// Errors of the application core. Each carries one message text; views show it as it is.
#pragma once

#include <QString>

#include "component/common/Exceptions.h"

// Base of the core's own errors; Message() is UTF-16, what() UTF-8, as for the document component.
class ECoreError : public Exception {
public:
    explicit ECoreError(const QString& aMessage) : Exception(aMessage.toStdU16String()) {}
    QString Text() const { return QString::fromStdU16String(Message()); }
};

// A settings file that cannot be read, parsed or written.
class ESettingsError : public ECoreError {
public:
    using ECoreError::ECoreError;
};

// A database statement that failed, or a value the schema refuses (a text longer than its column).
class EDatabaseError : public ECoreError {
public:
    using ECoreError::ECoreError;
};

// A history database written by a newer version of the program: refused and left as it is.
class ENewerDatabase : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// Stored data that cannot be read (the parts of a history entry that are not a JSON array).
class EUnreadableData : public ECoreError {
public:
    using ECoreError::ECoreError;
};

// A file-system operation that failed (folder creation, a file's creation time).
class EFileError : public ECoreError {
public:
    using ECoreError::ECoreError;
};

// A broken precondition: a programming error, never a user's mistake.
class EAssertionFailed : public ECoreError {
public:
    using ECoreError::ECoreError;
};

// Raises EAssertionFailed with "Assertion failure" and where it happened when aCondition is false.
void CoreAssert(bool aCondition, const char* aUnit, int aLine);
#define QS_ASSERT(cond) CoreAssert(static_cast<bool>(cond), __FILE__, __LINE__)
