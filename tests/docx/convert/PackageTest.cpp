// What the package loader takes from the parts besides the body: pictures, settings, hyperlink targets.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkPictures.h"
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
        std::vector<UString> warnings;
        loaded->Errors.GetWarnings(warnings);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(ToUtf8(warnings[0]), c.report);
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
