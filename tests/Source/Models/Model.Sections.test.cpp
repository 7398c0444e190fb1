/*
 * Pins the stored form of a section list. SectionsToStored must write JSON with four-space indents
 * and CRLF line ends, encoded as UTF-16 LE with no byte-order mark, and names must be escaped as
 * the cases show. SectionsFromStored must read back any layout, keys in any case and empty parts,
 * and throw ECoreError on text that is not an array.
 */
#include "Models/Model.Sections.h"

#include <gtest/gtest.h>

#include "Core/Core.Errors.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

// Widens 7-bit text to UTF-16 LE by following each byte with a zero byte, e.g. "[" becomes 0x5B
// 0x00; bytes above 0x7F would not be converted.
QByteArray Utf16Le(const char* aAscii) {
    QByteArray bytes;
    for (const char* p = aAscii; *p; ++p) {
        bytes.append(*p);
        bytes.append('\0');
    }
    return bytes;
}

TEST(StoredSections, TwoPartsAreStoredByteForByte) {
    const TInternalSections parts{{true, 120, QStringLiteral("Introduction")},
                                  {false, 2000, QStringLiteral("Chapter")}};
    // Keys come in the order Checked, Count, Name, and the closing bracket also ends in CRLF.
    const char* expected = "[\r\n"
                           "    {\r\n"
                           "        \"Checked\": true,\r\n"
                           "        \"Count\": 120,\r\n"
                           "        \"Name\": \"Introduction\"\r\n"
                           "    },\r\n"
                           "    {\r\n"
                           "        \"Checked\": false,\r\n"
                           "        \"Count\": 2000,\r\n"
                           "        \"Name\": \"Chapter\"\r\n"
                           "    }\r\n"
                           "]\r\n";
    EXPECT_EQ(SectionsToStored(parts), Utf16Le(expected)); // UTF-16 LE, no byte-order mark
}

TEST(StoredSections, NamesAreEscaped) {
    const struct {
        const char* name;
        QString part;
        const char* stored;
    } cases[] = {
        {"e acute", QString::fromUtf8("R\xC3\xA9sum\xC3\xA9"), "R\\u00E9sum\\u00E9"},
        {"slash", QStringLiteral("Act I/Scene 2"), "Act I\\/Scene 2"},
        {"quote and tab", QStringLiteral("\"A\"\tB"), "\\\"A\\\"\\tB"},
    };
    for (const auto& c : cases) {
        const QString json = SectionsToJson({{true, 1, c.part}});
        EXPECT_TRUE(
            json.contains(QStringLiteral("\"Name\": \"") + QLatin1String(c.stored) + QLatin1Char('"')))
            << c.name << ": " << json.toStdString();
        EXPECT_TRUE(json.endsWith(QStringLiteral("]\r\n"))) << c.name;
        // Whatever the escapes, writing and reading back gives the original name.
        EXPECT_EQ(SectionsFromStored(SectionsToStored({{true, 1, c.part}})).front().Name(), c.part) << c.name;
    }
}

TEST(StoredSections, ReadersAcceptAnyLayoutAndKeysWithoutCase) {
    const TInternalSections parts = SectionsFromStored(
        TextToStored(QStringLiteral("[{\"Checked\": true,\"Count\": 12,\"Name\": \"Introduction\"},"
                                    "{\"checked\":false,\"COUNT\":3,\"name\":\"Chapter\"}, {}]")));
    // A missing key reads as false, 0 or an empty name, so {} becomes {false, 0, ""}.
    const TInternalSections expected{{true, 12, QStringLiteral("Introduction")},
                                     {false, 3, QStringLiteral("Chapter")},
                                     {false, 0, QString()}};
    EXPECT_EQ(parts, expected);
    // An empty list survives the round trip as empty rather than failing.
    EXPECT_TRUE(SectionsFromStored(SectionsToStored({})).empty());
}

TEST(StoredSections, TextThatIsNotAnArrayFails) {
    EXPECT_THROW(SectionsFromStored(TextToStored(QStringLiteral("{\"Checked\": true}"))), ECoreError);
    // A single byte is shorter than one UTF-16 code unit, and it too must throw.
    EXPECT_THROW(SectionsFromStored(QByteArray("\x01", 1)), ECoreError);
}

} // namespace
