// The kinds of key a class can give its children and attributes: names as presented (prefixed names
// match only where prefixes are kept), local names whatever the prefix, attributes keyed by the RS
// hash, first-attribute-only classes, and strict classes that never take an absorbed element's
// attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/docx/xml/binding/XpgReader.h"
#include "tests/docx/xml/binding/BindingTestDoc.h"

namespace {

using xpgtest::TTestDoc;

// tx and sy share the byte sum 236: keyed by the RS hash, each reaches its own field.
class TTile : public TXpgStrictTableObject {
public:
    using TXpgStrictTableObject::TXpgStrictTableObject;
    int32_t FTx = kXpgUnsetInt, FSy = kXpgUnsetInt;
    const xpg::TClass& Table() const override {
        static constexpr xpg::TAttr attrs[] = {xpg::Attr<&TTile::FTx>("tx"), xpg::Attr<&TTile::FSy>("sy")};
        static constexpr xpg::TClass table{.Attributes = attrs, .AttrKey = xpg::TAttrKey::RS};
        return table;
    }
};

class TVal : public TXpgStrictTableObject {
public:
    using TXpgStrictTableObject::TXpgStrictTableObject;
    int32_t FVal = kXpgUnsetInt;
    const xpg::TClass& Table() const override {
        static constexpr xpg::TAttr attrs[] = {xpg::Attr<&TVal::FVal>("val")};
        static constexpr xpg::TClass table{.Attributes = attrs, .AttrMode = xpg::TAttrMode::FirstOnly};
        return table;
    }
};

// A strict class with a width, a child by local name whatever its prefix, and one by prefixed name.
class TLine : public TXpgStrictTableObject {
public:
    using TXpgStrictTableObject::TXpgStrictTableObject;
    int32_t FW = 0;
    std::unique_ptr<TVal> FFill;
    std::unique_ptr<TVal> FDash;
    std::unique_ptr<TTile> FTile;
    const xpg::TClass& Table() const override {
        using C = TLine;
        static constexpr xpg::TChild children[] = {xpg::AnyPrefix(xpg::One<&C::FFill>("a:solidFill")),
                                                   xpg::One<&C::FDash>("a:prstDash"),
                                                   xpg::One<&C::FTile>("tile")};
        static constexpr xpg::TAttr attrs[] = {xpg::Attr<&C::FW>("w")};
        static constexpr xpg::TClass table{.Children = children, .Attributes = attrs};
        return table;
    }
};

class TRoot : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TLine> FLn;
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {xpg::AnyPrefix(xpg::One<&TRoot::FLn>("ln"))};
        static constexpr xpg::TClass table{.Children = children};
        return table;
    }
};

struct Fixture {
    TTestDoc Doc;
    TRoot Root{&Doc};
    TXPGReader Reader{Doc, &Root};
    void Load(const std::string& AXml, bool AKeepPrefixes = false) {
        Reader.SetIncludeNamespace(AKeepPrefixes);
        Reader.LoadFromBytes(AXml);
    }
    bool Reported(const std::string& AText) const { return Doc.Reported(AText); }
};

TEST(XpgKeyKinds, LocalNameEntriesMatchWithAndWithoutPrefixes) {
    for (const bool keep : {false, true}) {
        Fixture f;
        f.Load("<a:ln w=\"5\"><x:solidFill val=\"1\"/></a:ln>", keep);
        ASSERT_NE(f.Root.FLn, nullptr) << keep;
        EXPECT_EQ(f.Root.FLn->FW, 5);
        ASSERT_NE(f.Root.FLn->FFill, nullptr) << keep;
        EXPECT_EQ(f.Root.FLn->FFill->FVal, 1);
        EXPECT_TRUE(f.Doc.Reports.empty());
    }
}

TEST(XpgKeyKinds, PrefixedEntriesMatchOnlyWherePrefixesAreKept) {
    Fixture kept;
    kept.Load("<a:ln><a:prstDash val=\"2\"/></a:ln>", true);
    ASSERT_NE(kept.Root.FLn->FDash, nullptr);
    EXPECT_EQ(kept.Root.FLn->FDash->FVal, 2);

    Fixture stripped;
    stripped.Load("<a:ln><a:prstDash val=\"2\"/></a:ln>");
    EXPECT_EQ(stripped.Root.FLn->FDash, nullptr);
    EXPECT_TRUE(stripped.Reported("Unknown Element \"prstDash\""));
}

TEST(XpgKeyKinds, AbsorbedElementsNeverOverwriteAStrictClass) {
    Fixture f;
    // tailEnd is absorbed by the line: its w is not the line's width; its known descendant is read.
    f.Load("<a:ln w=\"25400\"><a:tailEnd w=\"med\" len=\"med\"><a:solidFill val=\"3\"/></a:tailEnd></a:ln>");
    EXPECT_EQ(f.Root.FLn->FW, 25400);
    EXPECT_TRUE(f.Reported("Unknown Element \"tailEnd\""));
    EXPECT_FALSE(f.Reported("Unknown Attribute"));
    ASSERT_NE(f.Root.FLn->FFill, nullptr);
    EXPECT_EQ(f.Root.FLn->FFill->FVal, 3);
}

TEST(XpgKeyKinds, ALeafKeepsItsValuesWhenItAbsorbsAChild) {
    Fixture f;
    f.Load("<ln><solidFill val=\"4\"><inner val=\"9\"/></solidFill></ln>");
    EXPECT_EQ(f.Root.FLn->FFill->FVal, 4);
    EXPECT_TRUE(f.Doc.Reports.empty());
}

TEST(XpgKeyKinds, AttributesSharingAByteSumAreKeyedByTheRsHash) {
    static_assert(XpgHashA("tx") == XpgHashA("sy"));
    Fixture f;
    f.Load("<ln><tile sy=\"50000\" tx=\"12700\" ty=\"1\"/></ln>");
    const TTile& tile = *f.Root.FLn->FTile;
    EXPECT_EQ(tile.FTx, 12700);
    EXPECT_EQ(tile.FSy, 50000);
    EXPECT_TRUE(f.Reported("Unknown Attribute \"ty\""));
}

TEST(XpgKeyKinds, FirstOnlyClassesLookAtTheFirstAttribute) {
    struct Case {
        const char* Xml;
        int32_t Val;
        bool Reported;
    };
    const Case cases[] = {{"<ln><solidFill val=\"7\" foo=\"1\"/></ln>", 7, false},
                          {"<ln><solidFill foo=\"1\" val=\"7\"/></ln>", kXpgUnsetInt, true}};
    for (const Case& c : cases) {
        Fixture f;
        f.Load(c.Xml);
        EXPECT_EQ(f.Root.FLn->FFill->FVal, c.Val) << c.Xml;
        EXPECT_EQ(f.Reported("Unknown Attribute \"foo\""), c.Reported) << c.Xml;
    }
}

} // namespace
