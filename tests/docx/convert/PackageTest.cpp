// What the package loader takes from the parts besides the body: pictures, settings, hyperlink targets.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFootnotes.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/TempPath.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

// The Transitional image relationship type, used for every picture relationship in this file.
const std::string kImageType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

TEST(PackagePictures, LinkedPicturesAreNeverReadFromDisk) {
    const fs::path local = qs_test::UniqueTempPath("qs_convert_linked_picture", ".png");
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
    // The file is removed right after the load and before any assertion, so a failed ASSERT cannot
    // leave it on disk.
    fs::remove(local);
    TDvkPictures& pictures = *loaded->Doc.Pictures();
    ASSERT_EQ(pictures.Count(), 1);
    EXPECT_EQ(pictures.GetItems(0)->RId(), u"rIdP1");
    EXPECT_EQ(pictures.GetItems(0)->Target(), u"media/image1.png");
    // The external relationship produces no picture entry at all, not even an empty one.
    EXPECT_EQ(pictures.FindByRId(u"rIdP2"), nullptr);
}

// A picture the package cannot give (its part missing, or damaged) costs the document that picture only:
// it is reported to the error collector and skipped, and the text is read and counted as usual.
TEST(PackagePictures, AMissingOrDamagedPictureIsReportedAndSkipped) {
    // present decides whether the image member is in the archive, damaged whether one of its bytes
    // is flipped afterwards, and report is the exact warning expected.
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
        // Five words across two paragraphs, so the word count shows that no text was lost along
        // with the picture.
        parts.body = P(R("three words here")) + P(R("and two"));
        if (c.present) parts.members = {{"word/media/image1.png", TinyPng()}};
        parts.extraDocRels =
            "<Relationship Id=\"rIdP1\" Type=\"" + kImageType + "\" Target=\"media/image1.png\"/>";
        std::string bytes = parts.Bytes();
        // The byte five past the "IHDR" chunk name lies inside the stored PNG. Flipping bit 0x40
        // there leaves the archive's CRC-32 for the member wrong.
        if (c.damaged) bytes[bytes.find("IHDR") + 5] ^= 0x40; // stored: the data is in the archive as is
        auto loaded = LoadPackage(bytes);
        EXPECT_EQ(loaded->Doc.Pictures()->Count(), 0);
        EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 5);
        // The warnings must equal exactly this one message: the picture is reported once, and
        // nothing else is reported.
        EXPECT_EQ(Warnings(*loaded), std::vector<std::string>{c.report});
    }
}

// A side part that is missing, damaged or not XML costs the document what that part gives: it is reported
// to the error collector and skipped (its defaults apply), and the body is read and counted as usual.
TEST(PackageSideParts, AMissingOrDamagedSidePartIsReportedAndSkipped) {
    const std::string rt = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string coreType =
        "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    // kMissing leaves the member out of the archive. kDamaged stores it and then flips one of its
    // bytes. kNoXml stores text that does not parse as XML.
    enum TState { kMissing, kDamaged, kNoXml };
    struct TCase {
        const char* name;
        std::string type;   // relationship type
        std::string target; // member name
        bool ofPackage;     // named by the package's relationships, not the main document's
        std::string xml;    // the part as it should be
        TState state;
        const char* reported; // the part's name in the report; none for a part that is never read
    };
    // A leading space, the w namespace declaration and the closing bracket, so "<w:styles" + wml
    // opens a complete start tag.
    const std::string wml = std::string(" ") + kWNs + ">";
    // The font table case names no report, so a missing font table is expected to load without any
    // warning.
    const TCase cases[] = {
        {"numbering missing", rt + "numbering", "word/numbering.xml", false, "", kMissing, "numbering part"},
        {"theme damaged", rt + "theme", "word/theme/theme1.xml", false,
         "<a:theme "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements/></a:theme>",
         kDamaged, "theme part"},
        {"styles damaged", rt + "styles", "word/styles.xml", false,
         "<w:styles" + wml + "<w:style w:type=\"paragraph\" w:styleId=\"A\"/></w:styles>", kDamaged,
         "styles part"},
        {"styles not XML", rt + "styles", "word/styles.xml", false, "no XML here", kNoXml, "styles part"},
        {"settings damaged", rt + "settings", "word/settings.xml", false,
         "<w:settings" + wml + "<w:trackRevisions/></w:settings>", kDamaged, "settings part"},
        {"numbering not XML", rt + "numbering", "word/numbering.xml", false, "no XML here", kNoXml,
         "numbering part"},
        {"core properties missing", coreType, "docProps/core.xml", true, "", kMissing,
         "document properties part"},
        {"extended properties damaged", rt + "extended-properties", "docProps/app.xml", true,
         "<Properties><Application>Suite</Application></Properties>", kDamaged,
         "extended document properties part"},
        {"font table missing", rt + "fontTable", "word/fontTable.xml", false, "", kMissing, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        parts.body = P(R("three words here")) + P(R("and two"));
        // Main-document relationships resolve against word/, so substr(5) drops the "word/"
        // prefix. Package relationships keep the full member name.
        const std::string relation = "<Relationship Id=\"rIdX\" Type=\"" + c.type + "\" Target=\"" +
                                     (c.ofPackage ? c.target : c.target.substr(5)) + "\"/>";
        (c.ofPackage ? parts.extraRootRels : parts.extraDocRels) += relation;
        if (c.state != kMissing) parts.members.emplace_back(c.target, c.xml);
        std::string bytes = parts.Bytes();
        // Stored: the part's bytes are in the archive as they are, and no longer match its checksum.
        if (c.state == kDamaged) bytes[bytes.find(c.xml) + c.xml.size() / 2] ^= 0x20;
        std::unique_ptr<TLoaded> loaded;
        // A bad side part must never abort the load; the text checks below depend on it finishing.
        ASSERT_NO_THROW(loaded = LoadPackage(bytes));
        EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 5);
        // The damaged settings part turns on w:trackRevisions, so track changes staying off shows
        // its content was dropped. In the other cases off is simply the default.
        EXPECT_FALSE(loaded->Doc.Revision()->TrackChanges());
        const std::vector<std::string> warnings = Warnings(*loaded);
        if (!c.reported) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with start position 0 can only match at index 0, so this checks that the warning
        // begins with "The <part> can not be read (".
        EXPECT_EQ(warnings[0].rfind(std::string("The ") + c.reported + " can not be read (", 0), 0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find("; it was skipped."), std::string::npos) << warnings[0];
    }
}

// Packages that write their bookkeeping parts with a namespace prefix, or name their relationship types
// in the Strict form, are read like any other.
TEST(PackageForms, PrefixedPartsAndStrictRelationshipTypesAreRead) {
    // relsPrefix and typesPrefix are element prefixes with their colon ("" for none). typeRoot is
    // the namespace the relationship types start with, and appType is the last segment of the
    // extended-properties type.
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
        // An empty prefix declares the default namespace. Otherwise the trailing colon is cut off,
        // so "pr:" gives " xmlns:pr".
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
        // The package is assembled member by member with StoredZip, so both bookkeeping parts can
        // carry the case's prefix.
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
        // Each check depends on one relationship being resolved in the case's form. The body comes
        // through the package relationships, the Title style and the footnote through the
        // document's, and the application name through the package's app.xml relationship.
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"strict body"});
        EXPECT_NE(loaded->Doc.Styles()->GetParas(u"Title"), nullptr);
        EXPECT_EQ(loaded->Doc.FootnotesList()->Count(), 1);
        EXPECT_EQ(loaded->Doc.DocumentProps()->FApplication, u"Suite");
    }
}

// Each w:edit value maps to one editing kind; an unrecognised value such as "something" reads as
// read-only.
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
        // Every case has enforcement "1", spin count 100000 and hash "h", so these must read back
        // the same whatever the edit kind is.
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
