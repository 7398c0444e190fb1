// Stored time form, date-time display and small path helpers shared by the models.
//
// Stored time: whole seconds since 1970-01-01 00:00:00 of the local clock, kept as 32 unsigned bits; no time
// zone is recorded, so a local time is stored as it is and read back as the same local time.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>

// Truncates (toward zero) the local date-time's seconds since 1970-01-01 and keeps the low 32 bits, so times
// before 1970 wrap to large values.
uint32_t DateTimeToUnix(const QDateTime& aLocal);

// The stored value read as unsigned 32-bit, as a local date-time.
QDateTime UnixToDateTime(uint32_t aStored);

// The current local time in the stored form.
uint32_t NowUnix();

// "YYYY-MM-DD HH:MM", the time separator that of the user's locale ("2023-07-04 12.00" in Finnish).
QString FormatDateTime(const QDateTime& aLocal);
QString FormatStoredTime(uint32_t aStored);

// The first character between two fields of a date or time format ("/" in "M/d/yy"), else aFallback.
QString FormatSeparator(const QString& aFormat, const QString& aFallback);
// The time separator of a locale (":" in most, "." in Finnish).
QString LocaleTimeSeparator(const QLocale& aLocale);

// Everything before the last path separator (a root keeps its separator), and the part after it.
QString ExtractFileDir(const QString& aFullPath);
QString ExtractFileName(const QString& aFullPath);
// Folder and file name joined by one separator.
QString JoinPath(const QString& aFolder, const QString& aFilename);

// Registry form of a GUID: braces, upper-case hexadecimal, hyphens.
QString GuidToString(const class QUuid& aGuid);

// A word count in the user's locale: thousands separators, no decimals.
QString FormatCount(double aValue);

// aText as a sentence of a message: ending with one mark, a full stop unless it ends with one already.
QString AsSentence(const QString& aText);
