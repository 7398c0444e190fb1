/*
 * Checks TXpgXMLAttributeList in two ways: on the attributes of a real start tag, which a small
 * TXpgReadXML subclass hands to a check, and on a list filled by Add. The tests cover clearing
 * namespace prefixes so that names and hashes follow the local name, typed lookups with their
 * defaults, and snatch mode. Snatch mode lists the attributes that were never asked for between
 * BeginSnatch and EndSnatch. The last test adds pairs to a list that shares the scanner's array.
 */
#include "component/docx/xml/XpgAttributeList.h"

#include <gtest/gtest.h>

#include "component/docx/xml/XpgReadXML.h"

namespace {

// Runs ACheck on the attribute list of the first start tag of AXml.
void WithAttributes(const std::string& AXml, const std::function<void(TXpgXMLAttributeList&)>& ACheck) {
    // The scanner calls BeginTag for each start tag, and AttrList then holds that tag's
    // attributes, so the check runs while the list is filled.
    struct Probe : TXpgReadXML {
        std::function<void(TXpgXMLAttributeList&)> check;
        bool done = false;
        void BeginTag() override {
            // Only the first start tag is checked; later tags, such as children of the root, are
            // ignored.
            if (done) return;
            done = true;
            check(AttrList());
        }
    } p;
    p.check = ACheck;
    p.LoadFromBytes(AXml);
    // If the input has no start tag, the check never ran, and this fails the test instead of
    // letting it pass.
    ASSERT_TRUE(p.done);
}

TEST(XpgAttributeList, ClearNamespaceKeepsTheLocalNameForHashes) {
    WithAttributes(R"(<a w:val="1" val="2" :odd="3" x:y:z="4"/>)", [](TXpgXMLAttributeList& a) {
        // After clearing, "w:val" and "val" must give the same name and hash. An empty prefix
        // (":odd") and a second colon show where the prefix ends.
        a.ClearNamespace();
        EXPECT_EQ(a.GetAttributes(0), u"val");
        EXPECT_EQ(a.GetHashA(0), 323u);
        EXPECT_EQ(a.GetAttributes(1), u"val");
        EXPECT_EQ(a.GetHashA(1), 323u);
        EXPECT_EQ(a.GetHashB(0), XpgHashB("val"));
        EXPECT_EQ(a.GetAttributes(2), u":odd"); // the colon must come after the first character
        EXPECT_EQ(a.GetAttributes(3), u"y:z");  // the first colon ends the prefix
    });
}

TEST(XpgAttributeList, TypedLookups) {
    WithAttributes(R"(<a s=" text " n="unbounded" i=" 12 " b="TRUE" x="maybe" e="right" bad="dim"/>)",
                   [](TXpgXMLAttributeList& a) {
                       UString v;
                       // Find gives the trimmed value, so " text " comes back as "text".
                       EXPECT_TRUE(a.Find(std::string_view("s"), v));
                       EXPECT_EQ(v, u"text");
                       EXPECT_EQ(a.GetValues(0), u" text "); // not trimmed
                       // Lookup is case-sensitive, and a failed Find leaves the output string
                       // empty.
                       EXPECT_FALSE(a.Find(std::string_view("S"), v));
                       EXPECT_EQ(v, u"");
                       // The text "unbounded" reads as the largest 32-bit int, 2147483647, and
                       // spaces around a number are ignored.
                       EXPECT_EQ(a.AsIntegerDef("n", 0), 2147483647);
                       EXPECT_EQ(a.AsIntegerDef("i", 0), 12);
                       // Text that is not a number gives the default, here -3.
                       EXPECT_EQ(a.AsIntegerDef("s", -3), -3);
                       EXPECT_EQ(a.AsIntegerDef("missing", 9), 9);
                       EXPECT_TRUE(a.AsBoolDef("b", false));
                       EXPECT_TRUE(a.AsBoolDef("x", true));
                       EXPECT_EQ(a.AsStringDef("missing", u"def"), u"def");
                       // AsEnumDef returns the index of the value in the list ("right" is 1), or
                       // the default when the value is not in the list.
                       EXPECT_EQ(a.AsEnumDef("e", {u"left", u"right"}, -1), 1);
                       EXPECT_EQ(a.AsEnumDef("bad", {u"left", u"right"}, -1), -1);
                       EXPECT_EQ(a.AsXmlText2(0), u"s=\" text \"");
                   });
}

TEST(XpgAttributeList, SnatchModeListsWhatWasNeverAskedFor) {
    WithAttributes(R"(<a used="1" unused="2" e="nope" w:p1="x" w:p2="y"/>)", [](TXpgXMLAttributeList& a) {
        a.BeginSnatch();
        a.AsString("used");
        // A value outside the enum gives the default and is kept for EnumError. The value is
        // returned once: a second call gives an empty string.
        EXPECT_EQ(a.AsEnumDef("e", {u"yes"}, 0), 0);
        EXPECT_EQ(a.EnumError(), u"nope");
        EXPECT_EQ(a.EnumError(), u"");
        std::vector<UString> prefixed;
        // CollectPrefixed lists each "w:" attribute as name=value without quotes.
        a.CollectPrefixed("w", prefixed);
        EXPECT_EQ(prefixed, (std::vector<UString>{u"w:p1=x", u"w:p2=y"}));
        std::vector<UString> bad;
        // EndSnatch lists only "unused". "used", "e" (read through AsEnumDef) and the prefixed
        // pairs (read through CollectPrefixed) all count as asked for.
        a.EndSnatch(bad);
        EXPECT_EQ(bad, std::vector<UString>{u"unused"});
    });
}

TEST(XpgAttributeList, PairsAddedAsStrings) {
    // This list stands alone, with no scanner behind it; AsXmlText joins its pairs as name="value"
    // with one space between them.
    TXpgXMLAttributeList list;
    list.Add(u"a", u"1");
    list.Add(u"b", u"\u00e9");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.AsString("b"), u"\u00e9");
    EXPECT_EQ(list.AsXmlText(), u"a=\"1\" b=\"\u00e9\"");
    WithAttributes(R"(<x p="q" r="s"/>)", [&](TXpgXMLAttributeList& tag) {
        // Adding to a list that shares the scanner's array keeps the tag's pairs.
        tag.Add(u"t", u"u");
        EXPECT_EQ(tag.AsXmlText(), u"p=\"q\" r=\"s\" t=\"u\"");
    });
}

} // namespace
