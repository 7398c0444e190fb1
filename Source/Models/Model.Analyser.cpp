#include "Models/Model.Analyser.h"

#include <QLocale>
#include <unordered_map>

#include "component/docx/file/DocxFile.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkPropObjects.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

// White space between words; the no-break spaces U+00A0, U+2007 and U+202F are not in it, so they join words.
constexpr bool IsWordSeparator(char16_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x1680) return false;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x205F || c == 0x3000;
}

// Deleted and moved-away text stays in the model but no reader sees it.
bool IsRemoved(const TDvkCharRun& aRun) {
    const TDvkRevisionData* revision = aRun.Revision();
    return revision && IsRemovedRevision(revision->RevType());
}

// Only A-Z and a-z are folded; every other character compares by its code.
bool SameIgnoringAsciiCase(const QString& aLeft, const QString& aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (qsizetype i = 0; i < aLeft.size(); ++i) {
        char16_t l = aLeft[i].unicode();
        char16_t r = aRight[i].unicode();
        if (l >= u'A' && l <= u'Z') l += 32;
        if (r >= u'A' && r <= u'Z') r += 32;
        if (l != r) return false;
    }
    return true;
}

QString ToQString(UStringView aText) {
    return QString(reinterpret_cast<const QChar*>(aText.data()), static_cast<qsizetype>(aText.size()));
}

// The heading key of a paragraph style: its display name upper-cased in the user's locale, spaces removed.
// Paragraphs share few styles, so each style is looked at once per count.
class THeadingMatcher {
public:
    explicit THeadingMatcher(const QString& aHeadingKey) : fHeadingKey(aHeadingKey) {}

    bool IsHeading(const TDvkLogPara& aPara) {
        const TDvkPAPX* papx = aPara.PAPX();
        TDvkPropRefObj* style = papx ? papx->GetStyle() : nullptr;
        if (!style) return fHeadingKey.isEmpty();
        auto found = fKnown.find(style);
        if (found != fKnown.end()) return found->second;
        QString key = fLocale.toUpper(ToQString(style->StyleName()));
        key.remove(QLatin1Char(' '));
        return fKnown.emplace(style, key == fHeadingKey).first->second;
    }

private:
    QString fHeadingKey;
    QLocale fLocale = QLocale::system();
    std::unordered_map<const TDvkPropRefObj*, bool> fKnown;
};

} // namespace

int32_t CountWords(UStringView aText) {
    uint32_t words = 0;
    bool inWord = false;
    for (const char16_t c : aText) {
        if (IsWordSeparator(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return static_cast<int32_t>(words);
}

UString VisibleParaText(const TDvkLogPara& aPara) {
    UString text;
    const int32_t count = aPara.Count();
    for (int32_t i = 0; i < count; ++i) {
        const TDvkCharRun& run = *aPara.GetItems(i);
        if (IsRemoved(run)) continue;
        if (run.Type_() == TDvkCharRunType::acrtText)
            text += run.RawText();
        else
            text += run.GetPlainText();
    }
    return text;
}

UString VisibleTableText(const TDvkTable& aTable) {
    UString text;
    const int32_t rows = aTable.Count();
    for (int32_t r = 0; r < rows; ++r) {
        const TDvkTableRow& row = *aTable.GetRows(r);
        const int32_t cells = row.Count();
        for (int32_t c = 0; c < cells; ++c) {
            const UString cell = VisibleParasText(row.GetCells(c)->Paras());
            if (cell.empty()) continue;
            if (!text.empty()) text += u' ';
            text += cell;
        }
    }
    return text;
}

UString VisibleParasText(const TDvkLogParas& aParas) {
    UString text;
    const int32_t count = aParas.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) text += u"\r\n";
        const TDvkLogParaItem& item = *aParas.GetItems(i);
        if (item.IsTable())
            text += VisibleTableText(static_cast<const TDvkTable&>(item));
        else
            text += VisibleParaText(static_cast<const TDvkLogPara&>(item));
    }
    return text;
}

TWordAnalyser::TWordAnalyser(const QString& aFileName)
    : fDocxFile(std::make_unique<TDocxFileVcl>()), fLogger(std::make_shared<TDefaultLogger>()),
      fFilename(aFileName) {}

TWordAnalyser::~TWordAnalyser() = default;

void TWordAnalyser::SetLogger(ILoggerRef aLogger) {
    if (aLogger) fLogger = std::move(aLogger);
}

void TWordAnalyser::process() {
    if (fFilename.isEmpty()) {
        fStatus = TWordAnalyserStatus::wasFinished;
        return;
    }
    fStatus = TWordAnalyserStatus::wasRunning;
    fStyles.clear();
    fLogger->info(QStringLiteral("Opening file..."));
    fDocxFile->LoadFromFile(fFilename.toStdU16String());
    fLogger->info(QStringLiteral("Processing file..."));
    fLogger->info(QStringLiteral("Retrieving styles..."));
    if (const TDvkStyles* styles = fDocxFile->Editor()->Styles()) {
        TDvkStyleList all;
        styles->GetAllStyles(all);
        for (const TDvkStyleEntry& entry : all)
            fStyles << ToQString(entry.Id);
    }
    fLogger->info(QStringLiteral("Finished (%1 styles found). Ready to count").arg(fStyles.size()));
    fStatus = TWordAnalyserStatus::wasFinished;
}

size_t TWordAnalyser::partIndex(const QString& aPart) {
    for (size_t i = 0; i < fResults.size(); ++i)
        if (SameIgnoringAsciiCase(fResults[i].Name, aPart)) return i;
    fResults.push_back({aPart, 0});
    return fResults.size() - 1;
}

void TWordAnalyser::count(const QString& aStyle) {
    if (aStyle.isEmpty()) return;
    fStatus = TWordAnalyserStatus::wasRunning;
    fCancelled = false;
    fResults.clear();
    QString part;
    size_t current = SIZE_MAX; // index of the part in the results, looked up again after each heading
    THeadingMatcher matcher(QLocale::system().toUpper(aStyle));
    const TDvkLogParas& paras = fDocxFile->Editor()->Paras();
    const int32_t count = paras.Count();
    for (int32_t i = 0; i < count && !fCancelled; ++i) {
        const TDvkLogParaItem& item = *paras.GetItems(i);
        UString text;
        if (item.IsTable()) {
            text = VisibleTableText(static_cast<const TDvkTable&>(item));
        } else {
            const auto& para = static_cast<const TDvkLogPara&>(item);
            text = VisibleParaText(para);
            if (matcher.IsHeading(para)) {
                part = ToQString(text);
                current = SIZE_MAX;
            }
        }
        if (current == SIZE_MAX) current = partIndex(part);
        TWordResult& result = fResults[current];
        result.Words = static_cast<int32_t>(static_cast<uint32_t>(result.Words) +
                                            static_cast<uint32_t>(CountWords(text)));
    }
    fStatus = TWordAnalyserStatus::wasFinished;
}
