// What the package loader takes from the parts besides the body: pictures, settings, hyperlink targets.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFootnotes.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

const std::string kImageType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

TEST(PackagePictures, LinkedPicturesAreNeverReadFromDisk) {
    const fs::path local = fs::temp_directory_path() / "qs_convert_linked_picture.png";
    WriteFile(local.string(), TinyPng());
    DocxParts parts;
    parts.body = P(R("x"));
    parts.members = {{"word/media/image1.png", TinyPng()}};
    parts.extraDocRels = "<Relationship Id=\"rIdP1\" Type=\"" + kImageType +
                         "\" Target=\"media/image1.png\"/>"
                         "<Relationship Id=\"rIdP2\" Type=\"" +
                         kImageType + "\" Target=\"file:///" + local.string() +
                         "\" TargetMode=\"External\"/>";
    auto loaded = LoadPackage(parts.Bytes());
    fs::remove(local);
    TDvkPictures& pictures = *loaded->Doc.Pictures();
    ASSERT_EQ(pictures.Count(), 1);
    EXPECT_EQ(pictures.GetItems(0)->RId(), u"rIdP1");
    EXPECT_EQ(pictures.GetItems(0)->Target(), u"media/image1.png");
    EXPECT_EQ(pictures.FindByRId(u"rIdP2"), nullptr);
}

// A picture the package cannot give (its part missing, or damaged) costs the document that picture only:
// it is reported to the error collector and skipped, and the text is read and counted as usual.
TEST(PackagePictures, AMissingOrDamagedPictureIsReportedAndSkipped) {
    struct TCase {
        const char* name;
        bool present;
        bool damaged;
        std::string report;
    };
    const TCase cases[] = {
        {"missing", false, false,
         "The picture \"word/media/image1.png\" (relationship rIdP1) is missing from the package; it was "
         "skipped."},
        {"damaged", true, true,
         "The picture \"word/media/image1.png\" (relationship rIdP1) can not be read "
         "(word/media/image1.png: CRC-32 mismatch, the member is damaged); it was skipped."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        parts.body = P(R("three words here")) + P(R("and two"));
        if (c.present) parts.members = {{"word/media/image1.png", TinyPng()}};
        parts.extraDocRels =
            "<Relationship Id=\"rIdP1\" Type=\"" + kImageType + "\" Target=\"media/image1.png\"/>";
        std::string bytes = parts.Bytes();
        if (c.damaged) bytes[bytes.find("IHDR") + 5] ^= 0x40; // stored: the data is in the archive as is
        auto loaded = LoadPackage(bytes);
        EXPECT_EQ(loaded->Doc.Pictures()->Count(), 0);
        EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 5);
        EXPECT_EQ(Warnings(*loaded), std::vector<std::string>{c.report});
    }
}

// Packages that write their bookkeeping parts with a namespace prefix, or name their relationship types
// in the Strict form, are read like any other.
TEST(PackageForms, PrefixedPartsAndStrictRelationshipTypesAreRead) {
    struct TCase {
        const char* name;
        std::string relsPrefix, typesPrefix, typeRoot, appType;
    };
    const std::string transitional = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string strict = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
    const TCase cases[] = {
        {"plain", "", "", transitional, "extended-properties"},
        {"prefixed relationships", "r:", "", transitional, "extended-properties"},
        {"prefixed content types", "", "ct:", transitional, "extended-properties"},
        {"strict relationship types", "", "", strict, "extendedProperties"},
        {"strict and prefixed", "pr:", "ct:", strict, "extendedProperties"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string relsNs = c.relsPrefix.empty()
                                       ? std::string(" xmlns")
                                       : " xmlns:" + c.relsPrefix.substr(0, c.relsPrefix.size() - 1);
        const auto rels = [&](const std::string& AItems) {
            return "<" + c.relsPrefix + "Relationships" + relsNs +
                   "=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + AItems + "</" +
                   c.relsPrefix + "Relationships>";
        };
        const auto rel = [&](const std::string& AId, const std::string& AType, const std::string& ATarget) {
            return "<" + c.relsPrefix + "Relationship Id=\"" + AId + "\" Type=\"" + c.typeRoot + AType +
                   "\" Target=\"" + ATarget + "\"/>";
        };
        const std::string typesNs = c.typesPrefix.empty()
                                        ? std::string(" xmlns")
                                        : " xmlns:" + c.typesPrefix.substr(0, c.typesPrefix.size() - 1);
        StoredZip zip;
        zip.Add("[Content_Types].xml",
                "<" + c.typesPrefix + "Types" + typesNs +
                    "=\"http://schemas.openxmlformats.org/package/2006/content-types\"><" + c.typesPrefix +
                    "Default Extension=\"xml\" ContentType=\"application/xml\"/></" + c.typesPrefix +
                    "Types>");
        zip.Add("_rels/.rels", rels(rel("rId1", "officeDocument", "word/document.xml") +
                                    rel("rId2", c.appType, "docProps/app.xml")));
        zip.Add("word/_rels/document.xml.rels",
                rels(rel("rIdS", "styles", "styles.xml") + rel("rIdF", "footnotes", "footnotes.xml")));
        zip.Add("word/document.xml",
                std::string("<w:document ") + kWNs + "><w:body>" +
                    P(R("strict body") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
                    "</w:body></w:document>");
        zip.Add("word/styles.xml", std::string("<w:styles ") + kWNs +
                                       "><w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name "
                                       "w:val=\"title\"/></w:style></w:styles>");
        zip.Add("word/footnotes.xml", std::string("<w:footnotes ") + kWNs +
                                          "><w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r>" +
                                          R("note") + "</w:p></w:footnote></w:footnotes>");
        zip.Add("docProps/app.xml", "<Properties><Application>Suite</Application></Properties>");
        std::unique_ptr<TLoaded> loaded;
        ASSERT_NO_THROW(loaded = LoadPackage(zip.Bytes()));
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"strict body"});
        EXPECT_NE(loaded->Doc.Styles()->GetParas(u"Title"), nullptr);
        EXPECT_EQ(loaded->Doc.FootnotesList()->Count(), 1);
        EXPECT_EQ(loaded->Doc.DocumentProps()->FApplication, u"Suite");
    }
}

TEST(PackageSettings, DocumentProtectionEditingKinds) {
    struct TCase {
        const char* edit;
        TDvkDOPProtectionEditing editing;
    };
    const TCase cases[] = {
        {"forms", TDvkDOPProtectionEditing::adpeForms},
        {"comments", TDvkDOPProtectionEditing::adpeComments},
        {"trackChanges", TDvkDOPProtectionEditing::adpeTrackChanges},
        {"something", TDvkDOPProtectionEditing::adpeReadOnly},
        {"none", TDvkDOPProtectionEditing::adpeNone},
    };
    for (const TCase& c : cases) {
        DocxParts parts;
        parts.body = P(R("x"));
        parts.settings = std::string("<w:documentProtection w:edit=\"") + c.edit +
                         "\" w:enforcement=\"1\" w:cryptSpinCount=\"100000\" w:hash=\"h\"/>";
        auto loaded = LoadPackage(parts.Bytes());
        const TDvkDOPProtection& protection = *loaded->Doc.DOP()->Protection();
        EXPECT_EQ(protection.FEditing, c.editing) << c.edit;
        EXPECT_TRUE(protection.FEnforcement) << c.edit;
        EXPECT_EQ(protection.FCryptSpinCount, 100000) << c.edit;
        EXPECT_EQ(protection.FHash, u"h") << c.edit;
    }
}

} // namespace
