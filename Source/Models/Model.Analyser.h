// The counting engine: reads one document file, lists its styles and counts the words of its parts.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Core.Logger.h"
#include "component/common/UString.h"

class TDocxFileVcl;
class TDvkLogParaItem;
class TDvkLogPara;
class TDvkTable;
class TDvkLogParas;

enum class TWordAnalyserStatus { wasIdle = 0, wasRunning = 1, wasFinished = 2 };

struct TWordResult {
    QString Name;
    int32_t Words;
};
// Parts in the order their names first appeared; names are unique without regard to ASCII case.
using TWordResults = std::vector<TWordResult>;

// Number of non-empty pieces between white space (tabs, line ends, the Unicode spaces); no-break spaces
// join words.
int32_t CountWords(UStringView aText);

// The text a reader sees of a paragraph: its runs' plain texts, leaving out deleted and moved-away runs.
UString VisibleParaText(const TDvkLogPara& aPara);
// The text of a table: its non-empty cell texts joined by one space, nested tables included.
UString VisibleTableText(const TDvkTable& aTable);
// The text of a paragraph list: its items joined by CR LF.
UString VisibleParasText(const TDvkLogParas& aParas);

class TWordAnalyser {
public:
    // Stores the path and creates the document component; reads nothing yet.
    explicit TWordAnalyser(const QString& aFileName);
    ~TWordAnalyser();
    TWordAnalyser(const TWordAnalyser&) = delete;
    TWordAnalyser& operator=(const TWordAnalyser&) = delete;

    // Reads the file and lists its style IDs. Errors of the document component propagate (status stays
    // wasRunning).
    void process();
    // Splits the loaded body at paragraphs whose style name, upper-cased without spaces, equals aStyle
    // upper-cased, and counts words. An empty aStyle does nothing.
    void count(const QString& aStyle);

    bool Cancelled() const { return fCancelled; }
    const QStringList& Styles() const { return fStyles; }
    const TWordResults& Results() const { return fResults; }
    TWordAnalyserStatus Status() const { return fStatus; }
    const QString& FileName() const { return fFilename; }
    const ILoggerRef& Logger() const { return fLogger; }
    // A null logger is ignored.
    void SetLogger(ILoggerRef aLogger);

    TDocxFileVcl& DocxFile() { return *fDocxFile; }

private:
    // The position of a part in the results, appending it with 0 words when new.
    size_t partIndex(const QString& aPart);

    bool fCancelled = false;
    std::unique_ptr<TDocxFileVcl> fDocxFile;
    ILoggerRef fLogger;
    QString fFilename;
    QStringList fStyles;
    TWordResults fResults;
    TWordAnalyserStatus fStatus = TWordAnalyserStatus::wasIdle;
};
