// Loads hand-made packages through the conversion and reads back what the word count sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/docx/convert/DvkReadDOCX.h"
#include "component/docx/file/DocxWords.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace qs_test {

struct TLoaded {
    TDvkErrorManager Errors;
    TDvkLogDocEditor Doc{TDvkLogDocType::aldtMain, &Errors, nullptr};
};

inline std::unique_ptr<TLoaded> LoadPackage(const std::string& ABytes) {
    auto loaded = std::make_unique<TLoaded>();
    TXpgMemoryStream stream(ABytes);
    TDvkReadDOCX reader(&loaded->Doc);
    reader.LoadFromStream(stream);
    return loaded;
}

// A load of APackage by a reader of type TReader under a memory limit of ALimit: what it spent of it, or the
// message it stopped with ("(no error)" when it did not).
struct TBudgetOutcome {
    uint64_t Spent = 0;
    std::string Message;
};

template <class TReader> TBudgetOutcome LoadUnderBudget(const std::string& APackage, uint64_t ALimit) {
    TLoaded loaded;
    TXpgMemoryStream stream(APackage);
    TReader reader(&loaded.Doc);
    reader.SetMaxLoadBytes(ALimit);
    TBudgetOutcome outcome;
    outcome.Message = MessageOf([&] { reader.LoadFromStream(stream); });
    outcome.Spent = reader.Budget().Spent();
    return outcome;
}

inline std::unique_ptr<TLoaded> LoadBody(const std::string& ABody) {
    DocxParts parts;
    parts.body = ABody;
    return LoadPackage(parts.Bytes());
}

inline bool IsRemoved(const TDvkCharRun& ARun) {
    return ARun.Revision() && IsRemovedRevision(ARun.Revision()->RevType());
}

// The text a reader sees, as the word count sees it.
inline std::string SeenText(const TDvkLogPara& APara) {
    return ToUtf8(VisibleParaText(APara));
}

inline std::string SeenText(const TDvkTable& ATable) {
    return ToUtf8(VisibleTableText(ATable));
}

inline std::string SeenText(const TDvkLogParas& AParas) {
    return ToUtf8(VisibleParasText(AParas));
}

inline std::string ItemText(const TDvkLogParaItem& AItem) {
    return ToUtf8(VisibleItemText(AItem));
}

// One entry per body item, in order.
inline std::vector<std::string> ItemTexts(const TDvkLogDocEditor& ADoc) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i)
        texts.push_back(ItemText(*ADoc.Paras().GetItems(i)));
    return texts;
}

inline TDvkLogPara& Para(const TDvkLogDocEditor& ADoc, int32_t AIndex) {
    return *ADoc.Paras().GetParas(AIndex);
}

// The warnings the load gave, in order.
inline std::vector<std::string> Warnings(const TLoaded& ALoaded) {
    std::vector<UString> warnings;
    ALoaded.Errors.GetWarnings(warnings);
    std::vector<std::string> out;
    for (const UString& w : warnings)
        out.push_back(ToUtf8(w));
    return out;
}

inline const std::string kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A part of the main document: its relationship of type kRelTypes + AType and its member "word/" + ATarget.
inline void AddPart(DocxParts& AParts, const std::string& AId, const std::string& AType,
                    const std::string& ATarget, const std::string& AXml) {
    AParts.extraDocRels +=
        "<Relationship Id=\"" + AId + "\" Type=\"" + kRelTypes + AType + "\" Target=\"" + ATarget + "\"/>";
    AParts.members.emplace_back("word/" + ATarget, AXml);
}

// A part's root element w:ATag around AInner, with the namespaces of the main document.
inline std::string Wrap(const std::string& ATag, const std::string& AInner) {
    return "<w:" + ATag + " " + kWNs + ">" + AInner + "</w:" + ATag + ">";
}

// AText ACount times over.
inline std::string Repeat(const std::string& AText, int ACount) {
    std::string out;
    out.reserve(AText.size() * size_t(ACount));
    for (int i = 0; i < ACount; ++i)
        out += AText;
    return out;
}

// Paragraph XML helpers.
inline std::string P(const std::string& AInner) {
    return "<w:p>" + AInner + "</w:p>";
}
inline std::string R(const std::string& AText) {
    return "<w:r><w:t xml:space=\"preserve\">" + AText + "</w:t></w:r>";
}

} // namespace qs_test
