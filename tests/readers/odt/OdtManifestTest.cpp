// The manifest is a side part: one that cannot be read or parsed fails no load, the content is read as it
// is, and an encrypted content.xml is still refused. Only a refusal for the budget stops the load there.
#include <gtest/gtest.h>

#include <string>

#include "component/common/LoadBudget.h"
#include "component/docx/file/DocxWords.h"
#include "component/docx/xml/zip/ZipArchive.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/Repeated.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

const std::string kContentEntry =
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>";
const std::string kEncryptedContentEntry =
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
    "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AAAA\">"
    "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" manifest:initialisation-vector=\"AAAA\"/>"
    "</manifest:encryption-data></manifest:file-entry>";

// A sound content of two words.
const std::string kContent = Content(P("one two"));

// A package of content.xml and, unless it is left out, a manifest member.
std::string PackageWith(const std::string& AContent, const ziptest::Member* AManifest) {
    std::vector<ziptest::Member> members = {{"mimetype", "application/vnd.oasis.opendocument.text", 0},
                                            {"content.xml", AContent}};
    if (AManifest) members.push_back(*AManifest);
    return ziptest::Build(members);
}

ziptest::Member ManifestMember(const std::string& AData, int AMethod = 8, uint32_t ACrcXor = 0) {
    ziptest::Member member{"META-INF/manifest.xml", AData, AMethod};
    member.crcXor = ACrcXor;
    return member;
}

// The package with the manifest's compressed bytes overwritten by AMake(their length): damaged data
// inside a member whose sizes and CRC are sound.
std::string WithDamagedManifestData(const std::string& AContent, const std::string& AManifest,
                                    std::string (*AMake)(size_t)) {
    const ziptest::Member member = ManifestMember(AManifest);
    std::string package = PackageWith(AContent, &member);
    const std::string payload = ziptest::Deflate(AManifest);
    const size_t at = package.rfind(payload);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) package.replace(at, payload.size(), AMake(payload.size()));
    return package;
}

// A deflate block type that does not exist.
std::string BadBlocks(size_t ASize) {
    return std::string(ASize, '\xFF');
}

// One stored block, not the last, that fills the data: the stream ends before its final block.
std::string UnfinishedBlocks(size_t ASize) {
    const size_t length = ASize - 5;
    std::string block{'\0', char(length & 0xFF), char(length >> 8), char(~length & 0xFF),
                      char((~length >> 8) & 0xFF)};
    return block + std::string(length, 'x');
}

struct TDamaged {
    const char* Name;
    std::string Package;
};

// Every way a manifest member can be unreadable or unparsable, around the content AContent; AEntries go
// into the manifests that are still XML before their damage.
std::vector<TDamaged> DamagedManifests(const std::string& AContent, const std::string& AEntries) {
    const std::string sound = Manifest(AEntries);
    const ziptest::Member badCrc = ManifestMember(sound, 8, 0x5A5A5A5A);
    const ziptest::Member method12 = ManifestMember(sound, 12);
    const ziptest::Member notXml = ManifestMember("PK\x03\x04 no markup at all");
    const ziptest::Member empty = ManifestMember("");
    const ziptest::Member cut = ManifestMember(sound.substr(0, sound.size() - 12));
    const ziptest::Member deep =
        ManifestMember(Manifest(AEntries + qs_test::Repeated("<d>", 2000)) + qs_test::Repeated("</d>", 2000));
    const ziptest::Member latin = ManifestMember("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + sound);
    return {
        {"a bad CRC", PackageWith(AContent, &badCrc)},
        {"an unsupported compression method", PackageWith(AContent, &method12)},
        {"damaged deflate data", WithDamagedManifestData(AContent, sound, &BadBlocks)},
        {"truncated deflate data", WithDamagedManifestData(AContent, sound, &UnfinishedBlocks)},
        {"not XML", PackageWith(AContent, &notXml)},
        {"empty", PackageWith(AContent, &empty)},
        {"missing", PackageWith(AContent, nullptr)},
        {"cut off in its last tag", PackageWith(AContent, &cut)},
        {"nested past the scanner's depth", PackageWith(AContent, &deep)},
        {"in an encoding the scanner refuses", PackageWith(AContent, &latin)},
    };
}

std::string MessageOfLoad(const std::string& APackage, qs_test::TLoaded& ALoaded) {
    TXpgMemoryStream stream(APackage);
    TDvkReadODT reader(&ALoaded.Doc);
    return MessageOf([&] { reader.LoadFromStream(stream); });
}

TEST(OdtManifest, ADamagedManifestFailsNoLoad) {
    for (const TDamaged& d : DamagedManifests(kContent, kContentEntry)) {
        SCOPED_TRACE(d.Name);
        qs_test::TLoaded loaded;
        EXPECT_EQ(MessageOfLoad(d.Package, loaded), "(no error)");
        EXPECT_EQ(CountParasWords(loaded.Doc.Paras()), 2);
        EXPECT_EQ(qs_test::ItemTexts(loaded.Doc), std::vector<std::string>{"one two"});
    }
}

// An encrypted content.xml is refused by its manifest when the manifest says so before its damage.
TEST(OdtManifest, AnEncryptionEntryBeforeTheDamageStands) {
    const std::string sound = Manifest(kEncryptedContentEntry);
    const ziptest::Member cut = ManifestMember(sound.substr(0, sound.size() - 12));
    const ziptest::Member deep =
        ManifestMember(Manifest(kEncryptedContentEntry + qs_test::Repeated("<d>", 2000)));
    for (const ziptest::Member& manifest : {cut, deep}) {
        qs_test::TLoaded loaded;
        EXPECT_EQ(MessageOfLoad(PackageWith(kContent, &manifest), loaded), zip::kPasswordProtectedMessage);
    }
}

// What a password leaves of content.xml: bytes that hold no markup, even when one happens to start like it.
// Without a manifest that tells, such content is refused by what it holds, in words, never read as an
// empty document.
TEST(OdtManifest, AnEncryptedContentIsRefusedWithoutItsManifest) {
    std::string cipher;
    uint32_t seed = 2026;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        cipher += char(seed >> 24);
    }
    for (const std::string& content : {cipher, "<" + cipher}) {
        for (const TDamaged& d : DamagedManifests(content, "")) {
            SCOPED_TRACE(d.Name);
            qs_test::TLoaded loaded;
            EXPECT_EQ(MessageOfLoad(d.Package, loaded),
                      "Can not open file. content.xml holds no XML: the document is damaged or "
                      "password-protected (encrypted).");
            EXPECT_EQ(loaded.Doc.Paras().Count(), 0);
        }
    }
}

// The manifest's bytes are spent from the load's budget, and a refusal for the budget while it is read
// is the load's.
TEST(OdtManifest, AManifestPastTheBudgetStopsTheLoad) {
    const std::string entries = qs_test::Repeated(
        "<manifest:file-entry manifest:full-path=\"Pictures/a.png\" manifest:media-type=\"image/png\"/>",
        20000);
    const ziptest::Member manifest = ManifestMember(Manifest(entries + kContentEntry));
    const std::string package = PackageWith(kContent, &manifest);
    EXPECT_EQ(qs_test::LoadUnderBudget<TDvkReadODT>(package, 1ull << 20).Message,
              "The document would take more than 1 MB of memory and can not be read (stopped in "
              "META-INF/manifest.xml).");
    const qs_test::TBudgetOutcome whole = qs_test::LoadUnderBudget<TDvkReadODT>(package, 4ull << 20);
    EXPECT_EQ(whole.Message, "(no error)");
    EXPECT_GE(whole.Spent, manifest.data.size() + kContent.size());
}

} // namespace
