// The generic engine and the dispatcher: name confirmation, unknown elements, skipped content,
// prefix mode, alternate content and values that do not convert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/common/Exceptions.h"
#include "component/docx/xml/binding/XpgEnums.h"
#include "component/docx/xml/binding/XpgLastChild.h"
#include "component/docx/xml/binding/XpgReader.h"
#include "tests/docx/xml/binding/BindingTestDoc.h"

namespace {

using xpgtest::TTestDoc;

// A leaf that counts what the dispatcher calls on it.
class TLeaf : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FName;
    int32_t FNum = kXpgUnsetInt;
    int32_t FHex = kXpgUnsetHex;
    TST_Jc FJc = TST_Jc::stjUnset;
    int Assigns = 0;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override {
        ++Assigns;
        TXpgTableObject::AssignAttributes(AAttributes);
    }
    const xpg::TClass& Table() const override {
        static constexpr xpg::TAttr attrs[] = {
            xpg::Attr<&TLeaf::FName>("name"), xpg::Attr<&TLeaf::FNum>("num"),
            xpg::AttrHex<&TLeaf::FHex>("hex"), xpg::Attr<&TLeaf::FJc>("jc")};
        static constexpr xpg::TClass table{.Attributes = attrs};
        return table;
    }
};

// Skips what it does not know.
class TSkipper : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TLeaf> FAb;
    int Befores = 0;
    void BeforeTag(TXPGReader&) override { ++Befores; }
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {xpg::One<&TSkipper::FAb>("ab")};
        static constexpr xpg::TClass table{.Children = children, .Unknown = xpg::TUnknown::ReportSkip};
        return table;
    }
};

// Reads its VML-like children with their prefixes.
class TPrefixed : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TLeaf> FShape;
    std::unique_ptr<TLeaf> FPlain;
    TXPGReader* FReader = nullptr; // valid while its element is open
    void BeforeTag(TXPGReader& AReader) override {
        FReader = &AReader;
        AReader.SetIncludeNamespace(true);
    }
    void AfterTag() override { FReader->SetIncludeNamespace(false); }
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {xpg::One<&TPrefixed::FShape>("v:shape"),
                                                   xpg::One<&TPrefixed::FPlain>("shape")};
        static constexpr xpg::TClass table{.Children = children};
        return table;
    }
};

class THolder : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TLeaf> FAb;
    std::unique_ptr<TXpgList<TLeaf>> FItems;
    std::unique_ptr<TSkipper> FSkipper;
    std::unique_ptr<THolder> FInner;
    std::unique_ptr<TPrefixed> FPict;
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {
            xpg::One<&THolder::FAb>("ab"), xpg::Many<&THolder::FItems>("item"),
            xpg::One<&THolder::FSkipper>("skipper"), xpg::One<&THolder::FInner>("inner"),
            xpg::One<&THolder::FPict>("pict")};
        static constexpr xpg::TClass table{.Children = children};
        return table;
    }
};

struct Fixture {
    TTestDoc Doc;
    THolder Root{&Doc};
    TXPGReader Reader{Doc, &Root};
    void Load(const std::string& AXml) { Reader.LoadFromBytes(AXml); }
    bool Reported(const std::string& AText) const { return Doc.Reported(AText); }
};

TEST(XpgDispatch, ChildrenAttributesAndTheReadMark) {
    Fixture f;
    f.Load("<x:ab x:name=\"n\" num=\" 12 \" hex=\"00A1B2C3\" jc=\"center\"/><item/><item num=\"2\"/><ab "
           "num=\"3\"/>");
    ASSERT_NE(f.Root.FAb, nullptr);
    EXPECT_EQ(ToUtf8(f.Root.FAb->FName), "n");
    // A repeated single child is the same object, its attributes assigned again.
    EXPECT_EQ(f.Root.FAb->FNum, 3);
    EXPECT_EQ(f.Root.FAb->FHex, 0x00A1B2C3);
    EXPECT_EQ(f.Root.FAb->FJc, TST_Jc::stjCenter);
    EXPECT_TRUE(f.Root.FAb->Available());
    ASSERT_EQ(f.Root.FItems->Count(), 2);
    EXPECT_EQ(f.Root.FItems->GetItems(1)->FNum, 2);
    EXPECT_TRUE(f.Doc.Reports.empty());
}

TEST(XpgDispatch, SameByteSumIsAnUnknownElement) {
    Fixture f;
    // "ba" has the byte sum of "ab": reported and absorbed, its known child still read.
    f.Load("<ba><ab num=\"1\"/></ba>");
    EXPECT_TRUE(f.Reported("Unknown Element \"ba\""));
    ASSERT_NE(f.Root.FAb, nullptr);
    EXPECT_EQ(f.Root.FAb->FNum, 1);
}

TEST(XpgDispatch, SkippedElementsGetNoCalls) {
    Fixture f;
    f.Load("<skipper><nope a=\"1\"><ab num=\"5\"/><deeper><ab/></deeper></nope><ab num=\"6\"/></skipper>");
    const TSkipper& skipper = *f.Root.FSkipper;
    EXPECT_TRUE(f.Reported("Unknown Element \"nope\""));
    EXPECT_EQ(f.Doc.Reports.size(), 1u);
    // Only the skipper's own children reach it: "nope" and the second "ab".
    EXPECT_EQ(skipper.Befores, 2);
    ASSERT_NE(skipper.FAb, nullptr);
    EXPECT_EQ(skipper.FAb->FNum, 6);
    EXPECT_EQ(skipper.FAb->Assigns, 1);
}

TEST(XpgDispatch, ValuesThatDoNotConvertAreReportedAndLeftUnset) {
    Fixture f;
    f.Load("<ab num=\"twelve\" hex=\"zz\" jc=\"single\" other=\"1\"/>");
    const TLeaf& leaf = *f.Root.FAb;
    EXPECT_EQ(leaf.FNum, kXpgUnsetInt);
    EXPECT_EQ(leaf.FHex, kXpgUnsetHex);
    EXPECT_EQ(leaf.FJc, TST_Jc::stjUnset);
    EXPECT_TRUE(f.Reported("Invalid value \"num=\"twelve\"\""));
    EXPECT_TRUE(f.Reported("hex=\"zz\""));
    EXPECT_TRUE(f.Reported("jc=\"single\""));
    EXPECT_TRUE(f.Reported("Unknown Attribute \"other\""));
}

TEST(XpgDispatch, PrefixModeKeepsPrefixesInsideItsElement) {
    Fixture f;
    f.Load("<w:pict><v:shape num=\"1\"/><w:shape num=\"2\"/></w:pict><w:ab num=\"3\"/>");
    const TPrefixed& pict = *f.Root.FPict;
    ASSERT_NE(pict.FShape, nullptr);
    EXPECT_EQ(pict.FShape->FNum, 1);
    EXPECT_EQ(pict.FPlain, nullptr);
    EXPECT_TRUE(f.Reported("Unknown Element \"w:shape\""));
    // After the element the prefixes are dropped again.
    ASSERT_NE(f.Root.FAb, nullptr);
    EXPECT_EQ(f.Root.FAb->FNum, 3);
}

TEST(XpgDispatch, AlternateContentChoiceThenFallback) {
    Fixture f;
    f.Load("<mc:AlternateContent><mc:Choice><ab num=\"1\"/></mc:Choice><mc:Fallback><item/></mc:Fallback>"
           "</mc:AlternateContent>");
    EXPECT_EQ(f.Root.FAb->FNum, 1);
    EXPECT_EQ(f.Root.FItems->Count(), 1);
    EXPECT_EQ(f.Doc.Reports, std::vector<std::string>{"Row 0: Unknown Element \"Fallback\""});
}

TEST(XpgDispatch, ChoiceOutsideAlternateContentIsUnknown) {
    Fixture f;
    f.Load("<mc:Choice><ab/></mc:Choice>");
    EXPECT_TRUE(f.Reported("Unknown Element \"Choice\""));
    EXPECT_NE(f.Root.FAb, nullptr);
}

TEST(XpgDispatch, NestedAlternateContentGivesTheOuterFallbackToTheOuterHolder) {
    Fixture f;
    f.Load(
        "<mc:AlternateContent><mc:Choice><inner><mc:AlternateContent><mc:Choice><ab num=\"1\"/></mc:Choice>"
        "<mc:Fallback/></mc:AlternateContent></inner></mc:Choice><mc:Fallback><item/></mc:Fallback>"
        "</mc:AlternateContent>");
    ASSERT_NE(f.Root.FInner, nullptr);
    EXPECT_NE(f.Root.FInner->FAb, nullptr);
    EXPECT_EQ(f.Root.FInner->FItems, nullptr);
    ASSERT_NE(f.Root.FItems, nullptr);
    EXPECT_EQ(f.Root.FItems->Count(), 1);
}

TEST(XpgDispatch, DeepNestingEndsWithAnError) {
    Fixture f;
    std::string xml;
    for (int i = 0; i < 5000; ++i)
        xml += "<inner>";
    EXPECT_THROW(f.Load(xml), Exception);
}

} // namespace

namespace {

TEST(XpgList, ReleaseHandsAnItemOverAndKeepsItsSlot) {
    TTestDoc doc;
    TXpgList<TLeaf> list(&doc);
    list.Add()->FNum = 1;
    list.Add()->FNum = 2;
    xpg::TReleased<TLeaf> first = list.Release(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FNum, 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItems(0), nullptr);
    EXPECT_EQ(list.GetItems(1)->FNum, 2);
}

} // namespace

namespace {

// A body whose blocks share one arena that gives memory back as blocks are released.
class TBlocks : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgList<THolder> FBlocks{FOwner, xpg::kArenaPerItem};
    std::unique_ptr<TLeaf> FAfter; // read after the blocks: lives in the document's arena
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {xpg::Child("block", &AddBlock),
                                                   xpg::One<&TBlocks::FAfter>("after")};
        static constexpr xpg::TClass table{.Children = children};
        return table;
    }
    static TXPGBase* AddBlock(TXPGBase& ASelf, TXPGReader&) {
        return static_cast<TBlocks&>(ASelf).FBlocks.Add();
    }
};

TEST(XpgMemory, TextsStayInTheScannedBufferOrAreCopiedOnce) {
    Fixture f;
    // Attribute values are decoded in place and kept as views of the scanned buffer.
    f.Load("<ab name=\"plain &amp; decoded\"/><inner><ab name=\"\xC3\xA9t\xC3\xA9\"/></inner>");
    EXPECT_EQ(f.Root.FAb->FName, std::string_view("plain & decoded"));
    EXPECT_EQ(f.Root.FInner->FAb->FName, u"\u00E9t\u00E9");
    // A view outside the buffer being scanned (a text joined around a comment) is copied once.
    f.Doc.BeginScan("abc");
    const TXpgText kept = f.Doc.KeepText("joined elsewhere");
    EXPECT_EQ(kept, std::string_view("joined elsewhere"));
    EXPECT_NE(kept.Bytes().data(), std::string_view("joined elsewhere").data());
}

// Every block's objects go to the list's arena, including what is read inside the block's element;
// releasing blocks in any order leaves the others whole (the sanitizers check the memory).
TEST(XpgMemory, BlocksAreReleasedWithTheirMemory) {
    TTestDoc doc;
    TBlocks body(&doc);
    TXPGReader reader(doc, &body);
    std::string xml;
    for (int i = 0; i < 2000; ++i)
        xml += "<block><ab name=\"" + std::to_string(i) + "\"/><item num=\"" + std::to_string(i) +
               "\"/><inner><ab/></inner></block>";
    xml += "<after name=\"end\"/>";
    reader.LoadFromBytes(xml);
    ASSERT_EQ(body.FBlocks.Count(), 2000);
    std::vector<xpg::TReleased<THolder>> kept;
    for (int i = 0; i < 2000; ++i) {
        xpg::TReleased<THolder> block = body.FBlocks.Release(i);
        if (i % 500 == 7) kept.push_back(std::move(block)); // a few are held on, like waiting blocks
    }
    for (size_t k = 0; k < kept.size(); ++k) {
        const int i = int(k) * 500 + 7;
        EXPECT_EQ(ToUtf8(kept[k]->FAb->FName), std::to_string(i));
        EXPECT_EQ(kept[k]->FItems->GetItems(0)->FNum, i);
        EXPECT_NE(kept[k]->FInner->FAb, nullptr);
    }
    EXPECT_EQ(ToUtf8(body.FAfter->FName), "end");
}

TEST(XpgMemory, ABlockArenaKeepsOnlyThePiecesOfHeldItems) {
    xpg::TBlockArena arena;
    std::vector<uint32_t> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(arena.BeginItem());
        (void)arena.allocate(10000, 8); // about six items to a piece
    }
    const size_t all = arena.PiecesHeld();
    EXPECT_GE(all, 15u);
    for (int i = 0; i < 100; ++i)
        if (i != 50) arena.ReleaseItem(items[size_t(i)]);
    // Item 50 holds its first piece and everything after it.
    EXPECT_EQ(arena.PiecesHeld(), all - items[50]);
    arena.ReleaseItem(items[50]);
    EXPECT_EQ(arena.PiecesHeld(), 1u); // the piece being filled stays
}

} // namespace

namespace {

// A holder that keeps only its last "child"; a child hands every element inside it back to the holder,
// as a VML shape hands its text box to the picture, so a child may begin while the one before is open.
class TLastHolder;
class TCounted : public TXPGBase {
public:
    TCounted(TXPGDocBase* AOwner, TLastHolder* AHolder) : TXPGBase(AOwner), FHolder(AHolder) { ++Live; }
    ~TCounted() override { --Live; }
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override {
        if (const int i = AAttributes.IndexOf("n"); i >= 0) FN = std::string(AAttributes.ValueBytes(i));
    }
    static inline int Live = 0;
    TLastHolder* FHolder;
    std::string FN;
};

class TLastHolder : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXPGReader& AReader) override {
        if (AReader.Name() != "child") return this;
        return FLast.Replace(AReader, FOwner, [&] { return xpg::Make<TCounted>(FOwner, this); });
    }
    xpg::TXpgLastChild<TCounted> FLast;
};

TXPGBase* TCounted::HandleElement(TXPGReader& AReader) {
    return FHolder->HandleElement(AReader);
}

// A replaced child goes once its element has ended; one still open stays until the holder goes, and the
// dispatcher returns to it safely.
TEST(XpgLastChild, KeepsTheLastAndFreesTheOthersOnceTheyHaveEnded) {
    const struct {
        const char* Xml;
        const char* Last;
        int Live; // children alive while the holder is
    } cases[] = {
        {"<child n=\"1\"/><child n=\"2\"/><child n=\"3\"/>", "3", 1},
        {"<child n=\"1\"><child n=\"2\"/><x/></child><child n=\"3\"/>", "3", 2},
        {"<child n=\"1\"><child n=\"2\"><child n=\"3\"/></child></child>", "3", 3},
        {"<other/>", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xml);
        {
            TTestDoc doc;
            TLastHolder holder(&doc);
            TXPGReader reader(doc, &holder);
            reader.LoadFromBytes(std::string("<root>") + c.Xml + "</root>");
            EXPECT_EQ(TCounted::Live, c.Live);
            EXPECT_EQ(holder.FLast ? holder.FLast.get()->FN : "", c.Last);
        }
        EXPECT_EQ(TCounted::Live, 0);
    }
}

} // namespace
