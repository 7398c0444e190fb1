#include "component/docx/package/OpcContainer.h"

#include <gtest/gtest.h>

#include <map>

#include "component/common/Exceptions.h"
#include "tests/docx/xml/ZipTestBuilder.h"

namespace {

const std::string kNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/main+xml"/></Types>)";

struct Rel {
    std::string id, type, target, mode;
};

std::string Rels(const std::vector<Rel>& rels) {
    std::string s =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const Rel& r : rels) {
        const std::string type = r.type.find("://") == std::string::npos ? kNs + r.type : r.type;
        s += "<Relationship Id=\"" + r.id + "\" Type=\"" + type + "\" Target=\"" + r.target + "\"" +
             (r.mode.empty() ? "" : " TargetMode=\"" + r.mode + "\"") + "/>";
    }
    return s + "</Relationships>";
}

using Parts = std::map<std::string, std::string>;

// A package with the usual parts; tests add or replace members.
Parts StandardParts() {
    return {{"[Content_Types].xml", kContentTypes},
            {"_rels/.rels",
             Rels({{"rId1", "officeDocument", "word/document.xml", ""},
                   {"rId2",
                    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                    "docProps/core.xml", ""}})},
            {"word/document.xml", "<w:document/>"},
            {"word/styles.xml", "<w:styles/>"},
            {"word/header1.xml", "<w:hdr/>"},
            {"word/footer1.xml", "<w:ftr/>"},
            {"docProps/core.xml", "<cp:coreProperties/>"},
            {"word/_rels/document.xml.rels",
             Rels({{"rId3", "styles", "styles.xml", ""},
                   {"rId7", "header", "/word/header1.xml", ""},
                   {"rId8", "footer", "footer1.xml", ""},
                   {"rId9", "image", "media/image2.png", ""},
                   {"rId10", "hyperlink", "http://example.com/a?b=1&amp;c=2", "External"}})},
            {"word/_rels/header1.xml.rels", Rels({{"rId1", "image", "media/image1.png", ""}})},
            {"word/media/image1.png", "PNG1"},
            {"word/media/image2.png", "PNG2"}};
}

std::string Zip(const Parts& parts) {
    std::vector<ziptest::Member> members;
    for (const auto& [name, data] : parts)
        members.push_back({name, data, 8});
    return ziptest::Build(members);
}

std::string Read(std::unique_ptr<TXpgStream> s) {
    return s ? XpgReadAll(*s) : std::string("(none)");
}

struct Opened {
    TOPC_DOCX opc;
    explicit Opened(const Parts& parts) {
        TXpgMemoryStream stream(Zip(parts));
        opc.OpenRead(stream, true);
    }
};

std::string OpenError(const Parts& parts) {
    try {
        Opened o(parts);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(OpcContainer, ReadsPartsByTypeAndId) {
    Opened o(StandardParts());
    ASSERT_NE(o.opc.Document(), nullptr);
    EXPECT_EQ(Read(o.opc.ReadDocument()), "<w:document/>");
    EXPECT_EQ(Read(o.opc.ReadStyles()), "<w:styles/>");
    EXPECT_EQ(Read(o.opc.ReadDocPropsCore()), "<cp:coreProperties/>");
    EXPECT_EQ(Read(o.opc.ReadNumbering()), "(none)");
    EXPECT_EQ(Read(o.opc.ReadFooter(u"rId8")), "<w:ftr/>");
    // Ids are found without regard to case.
    EXPECT_EQ(Read(o.opc.ReadHeader(u"RID7")), "<w:hdr/>");
    ASSERT_NE(o.opc.CurrItem(), nullptr);
    EXPECT_EQ(o.opc.CurrItem()->Id(), u"rId7");
    EXPECT_EQ(o.opc.ContentTypes().FindOverride(u"/word/document.xml"), 2);
    EXPECT_EQ(o.opc.ContentTypes().FindDefault(u"rels"), 0);
}

TEST(OpcContainer, HeaderLookups) {
    Opened o(StandardParts());
    EXPECT_EQ(o.opc.ReadHeader(u"rId99"), nullptr);
    EXPECT_EQ(o.opc.CurrItem(), nullptr);
    try {
        o.opc.ReadHeader(u"rId8");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "OPC Item is not of excpected type \"" + kNs + "header\"");
    }
}

TEST(OpcContainer, PictureAndHyperlinkLists) {
    Opened o(StandardParts());
    ASSERT_TRUE(o.opc.ReadHeaderFooterImages());
    ASSERT_EQ(o.opc.ResultList().size(), 1u);
    // The header was declared with an absolute target; its picture resolves next to it.
    EXPECT_EQ(o.opc.ResultList()[0]->AbsoluteTarget(), u"word/media/image1.png");
    EXPECT_EQ(XpgReadAll(*o.opc.ItemReadStream(o.opc.ResultList()[0])), "PNG1");
    ASSERT_TRUE(o.opc.ReadDocImages());
    EXPECT_EQ(o.opc.ResultList()[0]->AbsoluteTarget(), u"word/media/image2.png");
    EXPECT_FALSE(o.opc.ReadNumberingImages());
    std::vector<UString> links;
    ASSERT_TRUE(o.opc.ReadHyperlinks(links));
    EXPECT_EQ(links, std::vector<UString>{u"rId10;http://example.com/a?b=1&c=2"});
    // An external target keeps everything in Name and is never opened.
    const TOPCItem* link = o.opc.Document()->FindById(u"rId10");
    EXPECT_EQ(link->Name(), u"http://example.com/a?b=1&c=2");
    EXPECT_EQ(link->Count(), 0);
    EXPECT_THROW(o.opc.ItemOpenStream(const_cast<TOPCItem*>(link)), Exception);
}

TEST(OpcContainer, NumberingPicturesAndCheckout) {
    Parts parts = StandardParts();
    parts["word/_rels/document.xml.rels"] = Rels({{"rId1", "numbering", "numbering.xml", ""}});
    parts["word/numbering.xml"] = "<w:numbering/>";
    parts["word/_rels/numbering.xml.rels"] = Rels({{"rId1", "image", "media/image1.png", ""}});
    Opened o(parts);
    EXPECT_FALSE(o.opc.ReadNumberingImages()); // nothing before the numbering part was read
    o.opc.SetAutoCheckout(true);
    EXPECT_EQ(Read(o.opc.ReadNumbering()), "<w:numbering/>");
    ASSERT_NE(o.opc.Numbering(), nullptr);
    EXPECT_TRUE(o.opc.Numbering()->CheckedOut());
    EXPECT_EQ(o.opc.Numbering()->State(), opcsClosed);
    ASSERT_TRUE(o.opc.ReadNumberingImages());
    EXPECT_EQ(XpgReadAll(*o.opc.ItemReadStream(o.opc.ResultList()[0])), "PNG1");
}

TEST(OpcContainer, BrokenPackagesFailWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(Parts&)> change;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no content types", [](Parts& p) { p.erase("[Content_Types].xml"); },
         "Can not find file [Content_Types].xml in ZIP"},
        {"no office document", [](Parts& p) { p["_rels/.rels"] = Rels({}); }, "Can not find document in OPC"},
        {"relationship type under an unknown root",
         [](Parts& p) {
             p["_rels/.rels"] = Rels(
                 {{"rId1", "http://example.invalid/relationships/officeDocument", "word/document.xml", ""}});
         },
         "Can not find document in OPC"},
        {"two office documents",
         [](Parts& p) {
             p["_rels/.rels"] = Rels({{"rId1", "officeDocument", "word/document.xml", ""},
                                      {"rId2", "officeDocument", "word/document.xml", ""}});
         },
         "More than one document in OPC"},
        {"malformed relationships part", [](Parts& p) { p["_rels/.rels"] = "no xml here"; },
         "Syntax error in XML: can not find \"<\""},
    };
    for (const Case& c : cases) {
        Parts parts = StandardParts();
        c.change(parts);
        EXPECT_EQ(OpenError(parts), c.message) << c.name;
    }
}

TEST(OpcContainer, DamagedPartFailsWhenRead) {
    Parts parts = StandardParts();
    std::vector<ziptest::Member> members;
    for (const auto& [name, data] : parts)
        members.push_back({name, data, 8, false, false, name == "word/styles.xml" ? 1u : 0u});
    TXpgMemoryStream stream(ziptest::Build(members));
    TOPC_DOCX opc;
    opc.OpenRead(stream);
    try {
        opc.ReadStyles();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "word/styles.xml: CRC-32 mismatch, the member is damaged");
    }
}

TEST(OpcContainer, SingleLookupsRefuseDuplicates) {
    Parts parts = StandardParts();
    parts["word/_rels/document.xml.rels"] =
        Rels({{"rId1", "styles", "styles.xml", ""}, {"rId2", "styles", "styles.xml", ""}});
    Opened o(parts);
    try {
        o.opc.ReadStyles();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "OPC: only one item of type " + kNs + "styles excpected");
    }
}

TEST(OpcContainer, RepeatedIdsKeepBothAndFindTheFirst) {
    Parts parts = StandardParts();
    parts["word/_rels/document.xml.rels"] =
        Rels({{"rId1", "header", "header1.xml", ""}, {"rId1", "footer", "footer1.xml", ""}});
    Opened o(parts);
    EXPECT_EQ(o.opc.Document()->Count(), 2);
    EXPECT_EQ(Read(o.opc.ReadHeader(u"rId1")), "<w:hdr/>");
}

TEST(OpcContainer, MainDocumentInTheTopFolder) {
    Parts parts = StandardParts();
    parts["_rels/.rels"] = Rels({{"rId1", "officeDocument", "document.xml", ""}});
    parts["document.xml"] = "<top/>";
    parts["_rels/document.xml.rels"] = Rels({{"rId1", "styles", "word/styles.xml", ""}});
    Opened o(parts);
    EXPECT_EQ(Read(o.opc.ReadDocument()), "<top/>");
    EXPECT_EQ(Read(o.opc.ReadStyles()), "<w:styles/>");
}

TEST(OpcContainer, CyclesEndAndSharedPartsAreReadOnce) {
    Parts parts = StandardParts();
    // The document points at itself; a chain of parts where each points twice at the next would
    // make a naive walk grow as 2^n.
    std::vector<Rel> docRels = {{"rSelf", "subDocument", "document.xml", ""}, {"rC0", "chain", "c0.xml", ""}};
    parts["word/_rels/document.xml.rels"] = Rels(docRels);
    const int length = 40;
    for (int i = 0; i < length; ++i) {
        const std::string next = "c" + std::to_string(i + 1) + ".xml";
        parts["word/c" + std::to_string(i) + ".xml"] = "<c/>";
        parts["word/_rels/c" + std::to_string(i) + ".xml.rels"] =
            Rels({{"a", "chain", next, ""}, {"b", "chain", next, ""}, {"up", "back", "document.xml", ""}});
    }
    Opened o(parts);
    const TOPCItem* self = o.opc.Document()->FindById(u"rSelf");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->Count(), 0); // a relationship back to an ancestor is not expanded
    const TOPCItem* c0 = o.opc.Document()->FindById(u"rC0");
    const TOPCItem* a = c0->FindById(u"a");
    const TOPCItem* b = c0->FindById(u"b");
    ASSERT_EQ(a->Count(), 3);
    ASSERT_EQ(b->Count(), 3); // shares the children of "a"
    EXPECT_EQ(a->GetItems(0), b->GetItems(0));
    EXPECT_EQ(b->GetItems(0)->AbsoluteTarget(), u"word/c2.xml");
}

TEST(OpcContainer, ALongChainOfPartsEndsAtADepthLimit) {
    Parts parts = StandardParts();
    parts["word/_rels/document.xml.rels"] = Rels({{"next", "chain", "p0.xml", ""}});
    for (int i = 0; i < 200; ++i)
        parts["word/_rels/p" + std::to_string(i) + ".xml.rels"] =
            Rels({{"next", "chain", "p" + std::to_string(i + 1) + ".xml", ""}});
    Opened o(parts);
    int depth = 0;
    for (const TOPCItem* item = o.opc.Document(); item->Count() > 0; item = item->GetItems(0))
        ++depth;
    EXPECT_EQ(depth, 31); // the document sits at depth 1; items from depth 32 on are not expanded
}

TEST(OpcContainer, StateRules) {
    Parts parts = StandardParts();
    TOPC_DOCX opc;
    TXpgMemoryStream stream(Zip(parts));
    opc.OpenRead(stream);
    TXpgMemoryStream again(Zip(parts));
    EXPECT_THROW(opc.OpenRead(again), Exception);
    TOPCItem* styles = opc.Document()->FindById(u"rId3");
    try {
        opc.ItemClose(styles);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Close on not open OPC Item.");
    }
    opc.Close();
    again.Seek(0);
    EXPECT_NO_THROW(opc.OpenRead(again));
    EXPECT_NE(opc.Document(), nullptr);
}

TEST(OpcItem, TargetsResolveInsideThePackage) {
    struct Case {
        std::string parentTarget, target, expected;
    };
    const std::vector<Case> cases = {
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "media/../embeddings/x.bin", "word/embeddings/x.bin"},
        {"word/document.xml", "/word/styles.xml", "word/styles.xml"},
        {"document.xml", "../../etc/passwd", "../../etc/passwd"}, // names no member: never leaves the package
        {"/word/header1.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "styles.xml", "word/styles.xml"},
    };
    for (const Case& c : cases) {
        TOPCItem root(nullptr, nullptr, -1);
        TOPCItem* parent = root.AddChild(u"p");
        parent->SetTarget(FromUtf8(c.parentTarget));
        TOPCItem* child = parent->AddChild(u"c");
        child->SetTarget(FromUtf8(c.target));
        EXPECT_EQ(ToUtf8(child->AbsoluteTarget()), c.expected) << c.parentTarget << " + " << c.target;
    }
}

TEST(OpcContentTypes, OverridesGetALeadingSlashAndNoDuplicates) {
    TOPC_ContentTypes t;
    t.AddOverride(u"word/document.xml", u"a");
    t.AddOverride(u"/word/document.xml", u"b");
    t.AddDefault(u"xml", u"c");
    t.AddDefault(u"xml", u"d");
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.FindOverride(u"/word/document.xml"), 0);
    EXPECT_EQ(t.Items(0).ContentType, u"a");
    EXPECT_EQ(t.FindDefault(u"XML"), -1);
}

TEST(OpcContentTypes, DefaultsAndOverridesAreFoundApartAndClearedTogether) {
    TOPC_ContentTypes t;
    t.AddDefault(u"/x", u"default");
    t.AddOverride(u"x", u"override");
    EXPECT_EQ(t.FindDefault(u"/x"), 0);
    EXPECT_EQ(t.FindOverride(u"/x"), 1);
    EXPECT_EQ(t.FindDefault(u"x"), -1);
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.FindDefault(u"/x"), -1);
    EXPECT_EQ(t.FindOverride(u"/x"), -1);
    t.AddOverride(u"/x", u"again");
    EXPECT_EQ(t.FindOverride(u"/x"), 0);
    EXPECT_EQ(t.Items(0).ContentType, u"again");
}

TEST(OpcContentTypes, APackageOfManyOverridesKeepsEachAtItsPlace) {
    Parts parts = StandardParts();
    std::string types = R"(<Types><Default Extension="rels" ContentType="r"/>)";
    for (int i = 0; i < 5000; ++i)
        types += "<Override PartName=\"/word/p" + std::to_string(i % 4000) + ".xml\" ContentType=\"t" +
                 std::to_string(i) + "\"/>";
    parts["[Content_Types].xml"] = types + "</Types>";
    Opened o(parts);
    const TOPC_ContentTypes& t = o.opc.ContentTypes();
    EXPECT_EQ(t.Count(), 4001); // the later 1000 repeat earlier names
    EXPECT_EQ(t.FindOverride(u"/word/p3999.xml"), 4000);
    EXPECT_EQ(t.Items(t.FindOverride(u"/word/p7.xml")).ContentType, u"t7");
    EXPECT_EQ(t.FindDefault(u"rels"), 0);
}

} // namespace
