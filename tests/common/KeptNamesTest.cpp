// The one rule for the names a file gives the model: the first characters are kept, never half a
// character.
#include "component/common/KeptNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeptNames, ANameKeepsItsFirstCharactersAndNoHalfCharacter) {
    const UString long16(300, u'n');
    const UString pair = u"\U0001F600"; // two code units
    const struct {
        const char* name;
        UString text;
        size_t max;
        UString kept;
    } cases[] = {
        {"short: whole", u"Heading 1", TKeptNames::kMaxName, u"Heading 1"},
        {"exactly the most: whole", UString(255, u'n'), TKeptNames::kMaxName, UString(255, u'n')},
        {"longer: its first characters", long16, TKeptNames::kMaxName, UString(255, u'n')},
        {"a font name: its first 128", long16, TKeptNames::kMaxFontName, UString(128, u'n')},
        {"a pair of surrogates across the end: left out", UString(3, u'n') + pair, 4, u"nnn"},
        {"a pair of surrogates before the end: kept", UString(2, u'n') + pair + u"n", 4, u"nn" + pair},
        {"nothing kept", u"abc", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UString(TKeptNames::Cut(UStringView(c.text), c.max)), c.kept) << c.name;
}

TEST(KeptNames, UTF8IsCutAtACharacterAndDecodedNoFurther) {
    const std::string e = "\xC3\xA9"; // é
    EXPECT_EQ(TKeptNames::Cut(std::string_view("abc" + e), 4), "abc");
    EXPECT_EQ(TKeptNames::Cut(std::string_view("ab" + e), 4), "ab" + e);
    EXPECT_EQ(TKeptNames::Font(std::string_view(std::string(200, 'x'))), std::string(128, 'x'));
    // A name of characters of several bytes keeps as many characters as one of single bytes.
    std::string accented;
    for (int i = 0; i < 300; ++i)
        accented += e;
    EXPECT_EQ(TKeptNames::Name(accented), UString(255, u'\u00E9'));
    EXPECT_EQ(TKeptNames::Name(std::string(1000, 'x'), 10), UString(10, u'x'));
    EXPECT_EQ(TKeptNames::Name("short"), u"short");
    EXPECT_EQ(TKeptNames::Room(100, 128), 28u);
    EXPECT_EQ(TKeptNames::Room(200, 128), 0u);
}

} // namespace
