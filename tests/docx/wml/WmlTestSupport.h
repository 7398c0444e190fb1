// Helpers of the binding tests: wrap a fragment in a document, load it, collect the reports, and read
// a member of a real package.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/docx/wml/WmlBinding.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/PkgZipArchive.h"
#include "tests/fixtures/Corpus.h"

namespace wmltest {

inline constexpr std::string_view kNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";

// Every report of ADoc's loads goes to AReports.
inline void CollectReports(TXPGDocBase& ADoc, std::vector<std::string>& AReports) {
    ADoc.Errors().SetOnError(
        [&AReports](TXpgPErrors& AErrors) { AReports.push_back(ToUtf8(AErrors.ErrorText())); });
}

// A loaded document part with every report it gave.
struct Loaded {
    std::unique_ptr<TDocxDocument> Doc = std::make_unique<TDocxDocument>();
    std::vector<std::string> Reports;
    TCT_Body& Body() const { return *Doc->Body(); }
    const TCT_BlockContent& Block(int AIndex) const { return *Body().FBlockContents.GetItems(AIndex); }
    TCT_P& Para(int AIndex) const { return *Block(AIndex).FP; }
    bool Reported(std::string_view AText) const {
        for (const std::string& report : Reports)
            if (report.find(AText) != std::string::npos) return true;
        return false;
    }
};

// Loads "<w:document ...><w:body>ABody</w:body></w:document>".
inline std::unique_ptr<Loaded> LoadBody(std::string_view ABody) {
    auto loaded = std::make_unique<Loaded>();
    CollectReports(*loaded->Doc, loaded->Reports);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document ";
    xml += kNs;
    xml += "><w:body>";
    xml += ABody;
    xml += "</w:body></w:document>";
    loaded->Doc->LoadFromBytes(xml);
    return loaded;
}

// Loads one paragraph "<w:p>AContent</w:p>".
inline std::unique_ptr<Loaded> LoadPara(std::string_view AContent) {
    return LoadBody("<w:p>" + std::string(AContent) + "</w:p>");
}

// The text of the runs of a run list, one entry per run object (tab, br, ... as markers).
inline std::string Describe(const TCT_R& ARun) {
    std::string text = ToUtf8(ARun.FEG_RPr.FT);
    if (const TEG_RunInnerContent* inner = ARun.FEG_RunInnerContent.get()) {
        if (inner->FTab) text += "<tab>";
        if (inner->FBr) text += "<br>";
        if (inner->FCr) text += "<cr>";
        if (inner->FSym) text += "<sym>";
        if (inner->FFldChar) text += "<fldChar>";
        if (inner->FDelText) text += "<del:" + ToUtf8(inner->FDelText->FContent) + ">";
        if (inner->FInstrText) text += "<instr:" + ToUtf8(inner->FInstrText->FContent) + ">";
        if (inner->FWordDrawing) text += "<drawing>";
        if (inner->FPict) text += "<pict>";
    }
    return text;
}

inline std::vector<std::string> DescribeRuns(const TCT_RXpgList* ARuns) {
    std::vector<std::string> out;
    if (ARuns)
        for (const auto& run : *ARuns)
            out.push_back(Describe(*run));
    return out;
}

// The runs of a paragraph's content item.
inline const TCT_RXpgList* RunsOf(const TEG_PContent& AItem) {
    return AItem.FEG_ContentRunContent.FRuns.get();
}

// A package of the shared corpus, named below its docx folder.
inline std::filesystem::path CorpusPackage(const std::string& APackage) {
    return qs_test::CorpusPath("docx/" + APackage);
}

// A member of a package in the shared corpus (the caller skips first when the package is missing).
inline std::string ReadCorpusMember(const std::string& APackage, const std::u16string& AMember) {
    TXpgFileStream file(CorpusPackage(APackage).string());
    TPkgZipArchiveIntfStd zipFile;
    zipFile.LoadFromStream(file);
    return std::string(zipFile.ReadStream(AMember)->Bytes());
}

} // namespace wmltest
