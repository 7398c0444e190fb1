/*
 * Table-driven checks of two JSON helpers. JsonQuote turns a string into a quoted JSON literal,
 * and JsonLayout reflows compact JSON into an indented multi-line form. Each table row carries a
 * name that is streamed into the failure message, so a failing case can be identified inside the
 * loop.
 */
#include "Core/Core.Json.h"

#include <gtest/gtest.h>

#include "tests/Source/Core/QtPrinters.h"

namespace {

struct QuoteCase {
    const char* name;
    QString text;
    QString expected;
};

TEST(JsonQuote, EscapesAsTheStoredFormWrites) {
    const QuoteCase cases[] = {
        {"plain ASCII", QStringLiteral("Chapter 1"), QStringLiteral("\"Chapter 1\"")},
        {"quote and backslash", QStringLiteral("a\"b\\c"), QStringLiteral("\"a\\\"b\\\\c\"")},
        {"slash", QStringLiteral("a/b"), QStringLiteral("\"a\\/b\"")},
        {"short escapes", QStringLiteral("\b\t\n\f\r"), QStringLiteral("\"\\b\\t\\n\\f\\r\"")},
        {"other control characters", QString(QChar(0x01)) + QChar(0x1F),
         QStringLiteral("\"\\u0001\\u001F\"")},
        {"DEL stays", QString(QChar(0x7F)), QString(QLatin1Char('"')) + QChar(0x7F) + QLatin1Char('"')},
        {"e acute upper-case hex", QString::fromUtf8("caf\xC3\xA9"), QStringLiteral("\"caf\\u00E9\"")},
        {"outside the basic plane: two escapes", QString::fromUtf8("\xF0\x9F\x98\x80"),
         QStringLiteral("\"\\uD83D\\uDE00\"")},
        {"empty", QString(), QStringLiteral("\"\"")},
    };
    for (const QuoteCase& c : cases)
        EXPECT_EQ(JsonQuote(c.text), c.expected) << c.name;
}

struct LayoutCase {
    const char* name;
    QString compact;
    QString expected;
};

// The layout uses four spaces per nesting level, CRLF line ends including one after the final
// bracket, and one space after each colon. An empty array stays on one line. The last row shows
// that brackets, colons, commas and escaped quotes inside a string value are copied unchanged, not
// treated as structure.
TEST(JsonLayout, LaysOutAsTheStoredFormWrites) {
    const LayoutCase cases[] = {
        {"nominal: two parts",
         QStringLiteral("[{\"Checked\":true,\"Count\":120,\"Name\":\"Introduction\"},"
                        "{\"Checked\":false,\"Count\":2000,\"Name\":\"Chapter\"}]"),
         QStringLiteral(
             "[\r\n    {\r\n        \"Checked\": true,\r\n        \"Count\": 120,\r\n"
             "        \"Name\": \"Introduction\"\r\n    },\r\n    {\r\n        \"Checked\": false,\r\n"
             "        \"Count\": 2000,\r\n        \"Name\": \"Chapter\"\r\n    }\r\n]\r\n")},
        {"boundary: empty array", QStringLiteral("[]"), QStringLiteral("[]\r\n")},
        {"boundary: flat object", QStringLiteral("{\"a\":1,\"b\":false}"),
         QStringLiteral("{\r\n    \"a\": 1,\r\n    \"b\": false\r\n}\r\n")},
        {"strings keep brackets, colons, commas and escaped quotes",
         QStringLiteral("[{\"Name\":\"a:[b],{c}\\\"d\\\\\"}]"),
         QStringLiteral("[\r\n    {\r\n        \"Name\": \"a:[b],{c}\\\"d\\\\\"\r\n    }\r\n]\r\n")},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(JsonLayout(c.compact), c.expected) << c.name;
}

} // namespace
