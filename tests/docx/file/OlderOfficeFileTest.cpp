// An older office file under the name of a package (a Word 97-2003 document renamed .docx) is refused by
// the document component, from a file as from a stream, in words that say it is not a package; it is
// never called password-protected.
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

namespace {

namespace fs = std::filesystem;

struct TCase {
    const char* name;
    std::string bytes;
    TDvkFileType type;
    const char* extension;
    std::string_view message;
};

std::vector<TCase> Cases() {
    const std::string doc = cfbtest::WordDocument();
    const std::string xls = cfbtest::Build({{"Workbook"}});
    const std::string damaged = doc.substr(0, 700);
    return {
        {"a Word 97-2003 document named .docx", doc, TDvkFileType::aftDOCX, ".docx",
         zip::kOlderWordDocumentMessage},
        {"a Word 97-2003 document named .odt", doc, TDvkFileType::aftODT, ".odt",
         zip::kOlderWordDocumentMessage},
        {"a workbook named .docx", xls, TDvkFileType::aftDOCX, ".docx", zip::kOlderOfficeFileMessage},
        {"a damaged compound file named .docx", damaged, TDvkFileType::aftDOCX, ".docx",
         zip::kOlderOfficeFileMessage},
        {"a damaged compound file named .odt", damaged, TDvkFileType::aftODT, ".odt",
         zip::kOlderOfficeFileMessage},
    };
}

TEST(OlderOfficeFile, RefusedAsNotAPackageFromAStreamAndFromAFile) {
    const fs::path folder = qs_test::UniqueTempPath("qs-older");
    fs::create_directories(folder);
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TDocxFileVcl file;
        std::istringstream in(c.bytes);
        EXPECT_EQ(qs_test::MessageOf([&] { file.LoadFromStream(in, c.type); }), c.message);
        EXPECT_EQ(file.Editor()->Paras().Count(), 0);

        const fs::path path = folder / (std::string("Manuscript") + c.extension);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        TDocxFileVcl fromFile;
        EXPECT_EQ(qs_test::MessageOf([&] { fromFile.LoadFromFile(FromUtf8(path.string())); }), c.message);
    }
    fs::remove_all(folder);
}

} // namespace
