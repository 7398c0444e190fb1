// The document component: picks a reader by the file's extension and lets it fill one document root.
//
// The word analyser creates a TDocxFileVcl, calls LoadFromFile and then walks Editor()->Paras() and
// Editor()->Styles(). Every load clears the root first, so nothing of an earlier load (or of the built-in
// style sheet loaded at creation) survives into the next document.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>

#include "component/common/UString.h"

class TDvkErrorManager;
class TXpgStream;
class TDvkLogDocEditor;

// Kind of input, one byte; values above aftTXT read nothing.
enum class TDvkFileType : uint8_t {
    aftUnknown = 0,
    aftDOCX = 1,
    aftDOC = 2,
    aftRTF = 3,
    aftHTML = 4,
    aftPDF = 5,
    aftODT = 6,
    aftTXT = 7,
};

class TDocxFile {
public:
    // Builds the error collector, a main document root holding one empty paragraph, and the built-in
    // style sheet.
    TDocxFile();
    virtual ~TDocxFile();
    TDocxFile(const TDocxFile&) = delete;
    TDocxFile& operator=(const TDocxFile&) = delete;

    // Empties the error collector, then the document root.
    void Clear();

    // Raises "Filename is missing" for an empty name and an Exception naming the file when it cannot be
    // opened. Filename() becomes AFilename only after a load without exception.
    void LoadFromFile(const UString& AFilename);

    // Clears, then runs the reader of the given type over the rest of the stream. aftUnknown raises
    // "Do not know how to read this file."; .doc, .pdf and values past the last kind read nothing.
    // Filename() is empty afterwards.
    void LoadFromStream(TXpgStream& AStream, TDvkFileType AFiletype);
    void LoadFromStream(std::istream& AStream, TDvkFileType AFiletype);

    TDvkLogDocEditor* Editor() const { return FEditor.get(); }
    TDvkErrorManager* Errors() const { return FErrors.get(); }
    const UString& Filename() const { return FFilename; }

    // The file type by the lower-cased extension (".docx", ".doc", ".rtf", ".html", ".htm", ".pdf", ".odt",
    // ".txt"); any other extension, none included, gives aftDOC.
    static TDvkFileType FileTypeFromName(const UString& AFilename);

private:
    void ReadText(TXpgStream& AStream);
    void ReadWith(TXpgStream& AStream, TDvkFileType AFiletype);

    // Declared in this order so that the root, which reports to the collector, is freed first.
    std::unique_ptr<TDvkErrorManager> FErrors;
    std::unique_ptr<TDvkLogDocEditor> FEditor;
    UString FFilename;
};

// The class the application creates; adds nothing.
class TDocxFileVcl : public TDocxFile {
public:
    using TDocxFile::TDocxFile;
};
