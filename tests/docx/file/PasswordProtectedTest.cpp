// A package encrypted with a password is refused by the document component, from a file as from a
// stream, with a message that names the protection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "component/docx/file/DocxFile.h"
#include "component/docx/xml/zip/ZipArchive.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/docx/xml/CompoundFileBuilder.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/fixtures/TempPath.h"
#include "tests/readers/odt/OdtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using odt_test::Manifest;

// content.xml as a password leaves it: bytes that are no XML, and its key in the manifest.
std::string EncryptedOdt() {
    const std::string entry =
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\" "
        "manifest:size=\"1200\">\n"
        "  <manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AAAA\">\n"
        "    <manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" "
        "manifest:initialisation-vector=\"AAAA\"/>\n"
        "    <manifest:key-derivation manifest:key-derivation-name=\"PBKDF2\" "
        "manifest:iteration-count=\"1024\" "
        "manifest:salt=\"AAAA\"/>\n"
        "  </manifest:encryption-data>\n"
        "</manifest:file-entry>";
    return ziptest::Build({{"mimetype", "application/vnd.oasis.opendocument.text", 0},
                           {"content.xml", std::string("\x8F\x03\xE1\x7A\x00\x41garbled", 13)},
                           {"META-INF/manifest.xml", Manifest(entry)}});
}

struct TCase {
    const char* name;
    std::string bytes;
    TDvkFileType type;
    const char* extension;
};

std::vector<TCase> Cases() {
    return {
        {"a .docx stored as an encrypted compound file", cfbtest::EncryptedPackage(), TDvkFileType::aftDOCX,
         ".docx"},
        {"an .odt stored as an encrypted compound file", cfbtest::EncryptedPackage(), TDvkFileType::aftODT,
         ".odt"},
        {"an .odt whose content.xml is encrypted", EncryptedOdt(), TDvkFileType::aftODT, ".odt"},
    };
}

TEST(PasswordProtected, RefusedFromAStreamWithAMessageNamingTheProtection) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TDocxFileVcl file;
        std::istringstream in(c.bytes);
        EXPECT_EQ(qs_test::MessageOf([&] { file.LoadFromStream(in, c.type); }),
                  zip::kPasswordProtectedMessage);
        EXPECT_EQ(file.Editor()->Paras().Count(), 0);
    }
}

TEST(PasswordProtected, RefusedFromAFileWithTheSameMessage) {
    const fs::path folder = qs_test::UniqueTempPath("qs-protected");
    fs::create_directories(folder);
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / (std::string("Secret") + c.extension);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        TDocxFileVcl file;
        EXPECT_EQ(qs_test::MessageOf([&] { file.LoadFromFile(FromUtf8(path.string())); }),
                  zip::kPasswordProtectedMessage);
    }
    fs::remove_all(folder);
}

TEST(PasswordProtected, AManifestWithoutEncryptionOfTheContentReads) {
    const std::string picture =
        "<manifest:file-entry manifest:full-path=\"Pictures/a.png\" manifest:media-type=\"image/png\">"
        "<manifest:encryption-data/></manifest:file-entry>";
    const std::string plain = "<manifest:file-entry manifest:full-path=\"content.xml\" "
                              "manifest:media-type=\"text/xml\"/>";
    for (const std::string& manifest : {Manifest(plain), Manifest(picture + plain), Manifest(""),
                                        std::string("<manifest:manifest><broken")}) {
        SCOPED_TRACE(manifest);
        const std::string package =
            ziptest::Build({{"content.xml", odt_test::Content(odt_test::P("one two"))},
                            {"META-INF/manifest.xml", manifest}});
        TDocxFileVcl file;
        std::istringstream in(package);
        EXPECT_EQ(qs_test::MessageOf([&] { file.LoadFromStream(in, TDvkFileType::aftODT); }), "(no error)");
        EXPECT_EQ(qs_test::ItemTexts(*file.Editor()), std::vector<std::string>{"one two"});
    }
}

} // namespace
