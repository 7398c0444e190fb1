#include "component/docx/package/OpcContentTypes.h"
#include "component/docx/package/OpcRelationships.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

using namespace xpgDvkParseOPC;

struct Loaded {
    TXPGDocOPC doc;
    std::vector<UString> reports;
    explicit Loaded(const std::string& xml) {
        doc.Errors().SetOnError([this](TXpgPErrors& e) { reports.push_back(e.ErrorText()); });
        doc.LoadFromBytes(xml);
    }
    int Count() { return doc.Relationships() ? doc.Relationships()->RelationshipXpgList.Count() : 0; }
    TCT_Relationship* At(int i) { return doc.Relationships()->RelationshipXpgList.GetItems(i); }
};

TEST(OpcRelationships, ReadsEveryRelationshipInOrder) {
    Loaded l(R"(<Relationships xmlns="urn:r"><Relationship Id="rId1" Type="t1" Target="a.xml"/>)"
             R"(<Relationship Id="rId2" Type="t2" Target="b&amp;c.xml">text</Relationship></Relationships>)");
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.At(0)->Id, u"rId1");
    EXPECT_EQ(l.At(1)->Target, u"b&c.xml");
    EXPECT_EQ(l.At(1)->Content, u"text");
    EXPECT_EQ(l.At(0)->TargetMode, kTargetModeUnset);
    EXPECT_EQ(l.doc.Root().RootAttributes, std::vector<UString>{u"xmlns=\"urn:r\""});
    EXPECT_TRUE(l.reports.empty());
}

TEST(OpcRelationships, TargetModes) {
    const std::vector<std::pair<std::string, uint16_t>> cases = {{"External", sttmExternal},
                                                                 {"external", sttmExternal},
                                                                 {"Internal", sttmInternal},
                                                                 {"Remote", sttmExternal}};
    for (const auto& [mode, expected] : cases) {
        Loaded l(R"(<Relationships><Relationship Id="r" TargetMode=")" + mode + R"("/></Relationships>)");
        EXPECT_EQ(l.At(0)->TargetMode, expected) << mode;
    }
}

TEST(OpcRelationships, NamesAreConfirmedNotJustHashed) {
    // "dI" has the byte sum of "Id" but is another attribute.
    Loaded l(R"(<Relationships><Relationship dI="x" Id="rId1"/></Relationships>)");
    EXPECT_EQ(l.At(0)->Id, u"rId1");
    EXPECT_EQ(l.reports, std::vector<UString>{u"Row 0: Unknown Attribute \"dI\""});
}

TEST(OpcRelationships, PrefixedElementsReadLikeUnprefixedOnes) {
    Loaded l(R"(<r:Relationships xmlns:r="urn:r"><r:Relationship Id="a" Type="t"/></r:Relationships>)");
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.At(0)->Id, u"a");
    EXPECT_EQ(l.At(0)->Type_, u"t");
    EXPECT_TRUE(l.reports.empty());
}

TEST(OpcRelationships, AbsorbedChildrenAndTopLevelSlots) {
    Loaded l(
        R"(<Relationships><Relationship Id="a" Type="t"><x Id="b" z="1"/></Relationship></Relationships>)");
    EXPECT_EQ(l.At(0)->Id, u"b"); // the absorbed child's attributes reach the relationship
    EXPECT_EQ(l.reports, std::vector<UString>{u"Row 0: Unknown Attribute \"z\""});
    Loaded top(R"(<Relationship Id="solo">t</Relationship>)");
    ASSERT_NE(top.doc.Relationship(), nullptr);
    EXPECT_EQ(top.doc.Relationship()->Id, u"solo");
    Loaded empty("<Relationships/>");
    EXPECT_EQ(empty.Count(), 0);
}

TEST(OpcRelationships, AHostileNumberOfRelationshipsIsRefused) {
    std::string xml = "<Relationships>";
    for (int i = 0; i <= opcxml::kMaxListItems; ++i)
        xml += "<Relationship/>";
    xml += "</Relationships>";
    TXPGDocOPC doc;
    try {
        doc.LoadFromBytes(xml);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "OPC: more than 100000 entries in a package part");
    }
}

TEST(OpcContentTypesBinding, DefaultsAndOverridesInOrder) {
    xpgDvkParseContentType::TXPGDocContentType doc;
    doc.LoadFromBytes(
        R"(<Types><Default Extension="xml" ContentType="a"/><Override PartName="/w.xml" ContentType="b"/>)"
        R"(<Default Extension="png" ContentType="c"/><Bogus/></Types>)");
    ASSERT_NE(doc.Types(), nullptr);
    ASSERT_EQ(doc.Types()->DefaultXpgList.Count(), 2);
    EXPECT_EQ(doc.Types()->DefaultXpgList.GetItems(1)->Extension, u"png");
    EXPECT_EQ(doc.Types()->OverrideXpgList.GetItems(0)->PartName, u"/w.xml");
    EXPECT_EQ(doc.Errors().ErrorText(), u"Row 0: Unknown Element \"Bogus\"");
}

} // namespace
