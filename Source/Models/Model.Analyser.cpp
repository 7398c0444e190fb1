#include "Models/Model.Analyser.h"

#include <QLocale>
#include <unordered_map>

#include "component/common/AsciiCase.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkPropObjects.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

QString ToQString(UStringView aText) {
    return QString(reinterpret_cast<const QChar*>(aText.data()), static_cast<qsizetype>(aText.size()));
}

// The parts of one count, found by name through a hash of the name folded to ASCII lower case: a heading
// costs one look-up however many parts came before it.
class TPartIndex {
public:
    explicit TPartIndex(TWordResults& aResults) : fResults(aResults) {}

    // The position of the part named aName (ASCII case ignored), appended with 0 words when new; the first
    // spelling met is the one kept.
    size_t IndexOf(UStringView aName) {
        const auto [found, added] = fIndex.emplace(AsciiLowerCase(aName), fResults.size());
        if (added) fResults.push_back({ToQString(aName), 0});
        return found->second;
    }

private:
    TWordResults& fResults; // the analyser's results, which outlive the count
    std::unordered_map<UString, size_t> fIndex;
};

// Whether a paragraph's style marks a heading: its style ID equals the picked ID without regard to ASCII case
// (word processors set to other languages give localised IDs such as "berschrift1"), or its display name,
// upper-cased in the user's locale without spaces, equals the picked ID upper-cased the same way. Paragraphs
// share few styles, so each style is looked at once per count.
class THeadingMatcher {
public:
    explicit THeadingMatcher(const QString& aPicked)
        : fPicked(aPicked.toStdU16String()), fHeadingKey(fLocale.toUpper(aPicked)) {}

    bool IsHeading(const TDvkLogPara& aPara) {
        const TDvkPAPX* papx = aPara.PAPX();
        TDvkPropRefObj* style = papx ? papx->GetStyle() : nullptr;
        if (!style) return fHeadingKey.isEmpty();
        auto found = fKnown.find(style);
        if (found != fKnown.end()) return found->second;
        return fKnown.emplace(style, Matches(*style)).first->second;
    }

private:
    bool Matches(const TDvkPropRefObj& aStyle) const {
        if (::SameIgnoringAsciiCase(aStyle.StyleId(), fPicked)) return true;
        QString key = fLocale.toUpper(ToQString(aStyle.StyleName()));
        key.remove(QLatin1Char(' '));
        return key == fHeadingKey;
    }

    QLocale fLocale = QLocale::system();
    UString fPicked;
    QString fHeadingKey;
    std::unordered_map<const TDvkPropRefObj*, bool> fKnown;
};

} // namespace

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

void TWordAnalyser::count(const QString& aStyle) {
    if (aStyle.isEmpty()) return;
    fStatus = TWordAnalyserStatus::wasRunning;
    fCancelled = false;
    fResults.clear();
    TPartIndex parts(fResults);
    UString part;
    size_t current = SIZE_MAX; // index of the part in the results, looked up again after each heading
    THeadingMatcher matcher(aStyle);
    const TDvkLogParas& paras = fDocxFile->Editor()->Paras();
    const int32_t count = paras.Count();
    for (int32_t i = 0; i < count && !fCancelled; ++i) {
        const TDvkLogParaItem& item = *paras.GetItems(i);
        // Only a heading's text is built (it names its part); the words are counted from the runs.
        if (!item.IsTable()) {
            const auto& para = static_cast<const TDvkLogPara&>(item);
            if (matcher.IsHeading(para)) {
                part = VisibleParaText(para);
                current = SIZE_MAX;
            }
        }
        if (current == SIZE_MAX) current = parts.IndexOf(part);
        TWordResult& result = fResults[current];
        result.Words = static_cast<int32_t>(static_cast<uint32_t>(result.Words) +
                                            static_cast<uint32_t>(CountItemWords(item)));
    }
    fStatus = TWordAnalyserStatus::wasFinished;
}
