#include "component/docx/file/DocxFile.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "component/common/Exceptions.h"
#include "component/common/FileNames.h"
#include "component/common/LoadBudget.h"
#include "component/common/StreamBytes.h"
#include "component/docx/convert/BuiltInStyles.h"
#include "component/docx/convert/DvkReadDOCX.h"
#include "component/docx/file/PlainTextLoad.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/html/DvkReadHTML.h"
#include "component/readers/odt/DvkReadODT.h"
#include "component/readers/rtf/DvkReadRTF.h"

namespace {

// Whether a reader reads the file at all (.doc, .pdf and kinds past the last leave the document empty).
bool IsRead(TDvkFileType AType) {
    switch (AType) {
    case TDvkFileType::aftDOCX:
    case TDvkFileType::aftRTF:
    case TDvkFileType::aftHTML:
    case TDvkFileType::aftODT:
    case TDvkFileType::aftTXT:
        return true;
    default:
        return false;
    }
}

// A file over the limit of every load is refused from its size, before any of it is read.
void RefuseOverLimit(const TXpgStream& AStream) {
    const uint64_t size = AStream.Size();
    const uint64_t position = AStream.Position();
    if (size > position) TLoadBudget().CheckInputSize(size - position);
}

} // namespace

TDocxFile::TDocxFile()
    : FErrors(std::make_unique<TDvkErrorManager>()),
      FEditor(std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtMain, FErrors.get(), nullptr)) {
    FEditor->Paras().SetPlainText(UString());
    ApplyStylesXml(FEditor.get(), BuiltInStylesXml());
}

TDocxFile::~TDocxFile() {
    // The root reports to the collector, so it goes first.
    FEditor.reset();
    FErrors.reset();
}

void TDocxFile::Clear() {
    FErrors->Clear();
    FEditor->Clear();
}

TDvkFileType TDocxFile::FileTypeFromName(const UString& AFilename) {
    const UString ext = LowerExtension(AFilename);
    if (ext == u"docx") return TDvkFileType::aftDOCX;
    if (ext == u"doc") return TDvkFileType::aftDOC;
    if (ext == u"rtf") return TDvkFileType::aftRTF;
    if (ext == u"html" || ext == u"htm") return TDvkFileType::aftHTML;
    if (ext == u"pdf") return TDvkFileType::aftPDF;
    if (ext == u"odt") return TDvkFileType::aftODT;
    if (ext == u"txt") return TDvkFileType::aftTXT;
    return TDvkFileType::aftDOC;
}

void TDocxFile::LoadFromFile(const UString& AFilename) {
    if (AFilename.empty()) throw Exception(std::string_view("Filename is missing"));
    const std::string name = ToUtf8(AFilename);
    // A folder opens like a file on some systems but has no bytes to read.
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(name), error))
        throw Exception("Can not open file \"" + name + "\": it is a folder.");
    TXpgFileStream stream(name);
    LoadFromStream(stream, FileTypeFromName(AFilename));
    FFilename = AFilename;
}

void TDocxFile::LoadFromStream(std::istream& AStream, TDvkFileType AFiletype) {
    TXpgMemoryStream stream(ReadStreamWithin(AStream, TLoadBudget::kMaxLoadBytes));
    LoadFromStream(stream, AFiletype);
}

void TDocxFile::LoadFromStream(TXpgStream& AStream, TDvkFileType AFiletype) {
    Clear();
    ReadWith(AStream, AFiletype);
    FFilename.clear();
}

void TDocxFile::ReadWith(TXpgStream& AStream, TDvkFileType AFiletype) {
    if (IsRead(AFiletype)) RefuseOverLimit(AStream);
    switch (AFiletype) {
    case TDvkFileType::aftUnknown:
        throw Exception(std::string_view("Do not know how to read this file."));
    case TDvkFileType::aftDOCX: {
        TDvkReadDOCX reader(FEditor.get());
        reader.LoadFromStream(AStream);
        return;
    }
    case TDvkFileType::aftDOC:
    case TDvkFileType::aftPDF:
        return;
    case TDvkFileType::aftRTF: {
        // The reader reads the buffer in place; a file over its memory limit is not read at all.
        TDvkReadRTF reader(FEditor.get());
        reader.LoadFromBytes(XpgReadBuffer(AStream, TLoadBudget::kMaxLoadBytes).View(), nullptr);
        return;
    }
    case TDvkFileType::aftHTML: {
        FEditor->SEP()->ZeroMargs();
        FEditor->SEP()->SetLandscape(true);
        TDvkReadHTML reader(FEditor.get());
        reader.LoadFromStream(AStream, false);
        return;
    }
    case TDvkFileType::aftODT: {
        TDvkReadODT reader(FEditor.get());
        reader.LoadFromStream(AStream);
        return;
    }
    case TDvkFileType::aftTXT:
        ReadText(AStream);
        return;
    }
    // Values past the last kind read nothing, like .doc and .pdf.
}

void TDocxFile::ReadText(TXpgStream& AStream) {
    TLoadBudget budget;
    LoadPlainText(*FEditor, AStream, budget);
}
