#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Display formats shared by the windows.

// The user's default locale settings for numbers and dates, with thousands separators always on
// (some locales, "C" among them, leave them out by default).
QLocale defaultFormatSettings();

// A number rounded to a whole number with thousands separators ("%.0n").
QString formatWords(double value, const QLocale& fs);

// A local date-time as "YYYY-MM-DD HH:MM".
QString formatDateTime(const QDateTime& value);

// The text without leading and trailing blanks and control characters (every code below U+0021).
QString trimBlanks(const QString& text);

// Simple HTML as Qt's rich text shows it: every FONT tag's size is read as a point size and its colour kept
// (the last of repeated attributes wins), so that titles keep their intended proportions.
QString displayHtml(const QString& html);
