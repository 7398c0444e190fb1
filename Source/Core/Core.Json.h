// The JSON writer of the stored texts (settings file, history entries). Readers accept any layout.
#pragma once

#include <QString>

// A JSON string literal, quotes included: \" \\ \/ \b \t \n \f \r, every other code unit below U+0020 and
// every code unit from U+0080 up as \u with four upper-case hexadecimal digits.
QString JsonQuote(const QString& aText);

// Lays out compact JSON (no white space outside strings): ": " after a colon, four spaces of indentation per
// level, CR LF line ends, a closing bracket on its own line, and a CR LF after the last bracket.
QString JsonLayout(const QString& aCompact);
