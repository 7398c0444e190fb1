/*
 * Checks how TWordAnalyser splits a document into parts at paragraphs of a picked style, and
 * counts the words of each part. The fixture builds documents in memory through the analyser's own
 * editor (paragraphs, styles, tables, revision marks), then calls count and compares the (name,
 * words) pairs. The file tests write plain text or generated .docx packages to a temporary folder
 * and call process before count. Each expected count includes the heading's own words. Headings
 * whose text differs only in ASCII case feed one part, and parts keep their first-seen order.
 */
#include "Models/Model.Analyser.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"
#include "tests/Source/Core/QtPrinters.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

// An analyser whose document is built in memory: a heading style "heading 1" (ID "Heading1") and helpers.
class Analyser : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from an empty document; the two styles are added afterwards.
        fAnalyser.DocxFile().Clear();
        fHeading = styles().AddPara(u"Heading1", u"heading 1");
        // A second paragraph style whose ID and display name differ by a space, used where a
        // paragraph must not match "Heading1".
        fOther = styles().AddPara(u"MyHeading", u"My Heading");
    }
    TDvkLogDocEditor& doc() { return *fAnalyser.DocxFile().Editor(); }
    TDvkStyles& styles() { return *doc().Styles(); }
    TDvkLogParas& body() { return doc().Paras(); }

    static TDvkLogPara* Para(TDvkLogParas& aParas, const UString& aText, TDvkStyle* aStyle = nullptr) {
        TDvkLogPara* para = aParas.AddBare(); // a plain paragraph: nothing inherited from the one before
        // An empty text adds no run, so the paragraph contributes no words.
        if (!aText.empty()) para->Runs().Add()->SetRawText(aText);
        if (aStyle) para->AddPAPX()->SetStyle(aStyle);
        return para;
    }
    TDvkLogPara* heading(const UString& aText) { return Para(body(), aText, fHeading); }
    TDvkLogPara* text(const UString& aText) { return Para(body(), aText); }

    // Attaches a revision of the given type to the run and returns the run so that text can be set
    // in the same expression.
    static TDvkCharRun* Marked(TDvkCharRun* aRun, TDvkRevisionType aType) {
        auto revision = std::make_unique<TDvkRevisionData>();
        revision->SetRevType(aType);
        aRun->AddRevision(std::move(revision));
        return aRun;
    }

    // Flattens the results to pairs so a whole list can be compared in one EXPECT_EQ.
    std::vector<std::pair<QString, int32_t>> results() const {
        std::vector<std::pair<QString, int32_t>> list;
        for (const TWordResult& result : fAnalyser.Results())
            list.emplace_back(result.Name, result.Words);
        return list;
    }

    // The empty path means process has nothing to read; these tests only fill the editor and call
    // count.
    TWordAnalyser fAnalyser{QString()};
    TDvkStyle* fHeading = nullptr;
    TDvkStyle* fOther = nullptr;
};

using Parts = std::vector<std::pair<QString, int32_t>>;

TEST_F(Analyser, HeadingsWithTheSameTextFeedOnePartInFirstSeenOrder) {
    text(u"front matter here");
    heading(u"Chapter 1");
    text(u"one two");
    heading(u"Introduction");
    text(u"three");
    heading(u"CHAPTER 1");
    text(u"four five six");
    fAnalyser.count(QStringLiteral("Heading1"));
    // The front matter gives the unnamed part 3 words. "Chapter 1" gets 2 + 2, and "CHAPTER 1"
    // folds into it with its own 2 plus "four five six" 3, for 9 in all. "Introduction" gets 1 +
    // 1.
    EXPECT_EQ(results(), (Parts{{"", 3}, {"Chapter 1", 2 + 2 + 2 + 3}, {"Introduction", 1 + 1}}));
    EXPECT_EQ(fAnalyser.Status(), TWordAnalyserStatus::wasFinished);
}

// Only A-Z and a-z are folded: other letters keep their case, and the first spelling met names the part.
TEST_F(Analyser, HeadingNamesAreComparedIgnoringAsciiCaseOnly) {
    const struct {
        const char* name;
        std::vector<UString> headings;
        Parts parts;
    } cases[] = {
        {"ASCII letters fold", {u"Part one", u"PART ONE", u"part One"}, {{"Part one", 9}}},
        {"other letters do not fold",
         {u"\u00C9tude", u"\u00E9tude", u"\u00C9TUDE"},
         {{"\u00C9tude", 4}, {"\u00E9tude", 2}}},
        {"dotted and dotless i are other letters",
         {u"Title", u"T\u0130TLE", u"t\u0131tle"},
         {{"Title", 2}, {"T\u0130TLE", 2}, {"t\u0131tle", 2}}},
        {"the empty name is a name like any other", {u"", u"A", u""}, {{"", 2}, {"A", 2}}},
    };
    // The body is cleared per case but the styles remain. Each heading is followed by the one-word
    // paragraph "w".
    for (const auto& c : cases) {
        body().Clear();
        for (const UString& name : c.headings) {
            heading(name);
            text(u"w");
        }
        fAnalyser.count(QStringLiteral("Heading1"));
        // For example, Étude and ÉTUDE share part "Étude" (2 + 2 = 4) because É equals É and only
        // "tude"/"TUDE" fold, while étude starts with another letter and stays apart (1 + 1). The
        // empty heading has no words, so each "" heading adds only its "w".
        EXPECT_EQ(results(), c.parts) << c.name;
    }
}

// Many distinct headings, each met twice in another spelling: every part keeps its place and its words.
TEST_F(Analyser, ManyDistinctHeadingsKeepTheirOrderAndWords) {
    // Twenty thousand distinct names in two rounds give forty thousand headings to merge.
    constexpr int kHeadings = 20000;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kHeadings; ++i) {
            const QString name = QStringLiteral("Chapter %1").arg(i);
            // The second round uses upper case ("CHAPTER 7"), which must fold into the part that
            // the first round opened.
            heading((round == 0 ? name : name.toUpper()).toStdU16String());
            text(u"one two");
        }
    fAnalyser.count(QStringLiteral("Heading1"));
    const TWordResults& parts = fAnalyser.Results();
    ASSERT_EQ(parts.size(), size_t(kHeadings));
    for (int i = 0; i < kHeadings; ++i) {
        EXPECT_EQ(parts[size_t(i)].Name, QStringLiteral("Chapter %1").arg(i));
        // Each part holds two headings of 2 words and two "one two" paragraphs: 2 * (2 + 2) = 8.
        EXPECT_EQ(parts[size_t(i)].Words, 2 * (2 + 2));
    }
}

TEST_F(Analyser, TheEmptyPartExistsExactlyWhenTheBodyDoesNotStartWithAHeading) {
    heading(u"Start");
    text(u"a b");
    fAnalyser.count(QStringLiteral("Heading1"));
    // The body opens with a heading, so there is no unnamed part: 1 + 2 = 3.
    EXPECT_EQ(results(), (Parts{{"Start", 3}}));

    body().Clear();
    // An empty paragraph before the first heading is enough to create the unnamed part, with 0
    // words.
    text(u"");
    heading(u"Start");
    fAnalyser.count(QStringLiteral("Heading1"));
    EXPECT_EQ(results(), (Parts{{"", 0}, {"Start", 1}}));

    body().Clear();
    heading(u""); // an empty heading feeds the empty-named part
    text(u"x");
    fAnalyser.count(QStringLiteral("Heading1"));
    // The empty heading adds 0 words and "x" adds 1, so the single part is named "" with 1 word.
    EXPECT_EQ(results(), (Parts{{"", 1}}));
}

TEST_F(Analyser, WithoutHeadingsEverythingIsOnePartAndAnEmptyBodyHasNone) {
    text(u"one two");
    // A paragraph in another style is plain text here: 2 + 1 = 3 words in the unnamed part.
    Para(body(), u"three", fOther);
    fAnalyser.count(QStringLiteral("Heading1"));
    EXPECT_EQ(results(), (Parts{{"", 3}}));
    body().Clear();
    // An empty body yields no part at all, not even an unnamed one.
    fAnalyser.count(QStringLiteral("Heading1"));
    EXPECT_TRUE(results().empty());
}

TEST_F(Analyser, TheStyleNameMatchesTheIdUpperCasedWithoutSpaces) {
    Para(body(), u"Mine", fOther);
    text(u"w");
    const struct {
        const char* picked;
        bool matches;
    } cases[] = {{"MyHeading", true}, {"myheading", true}, {"My Heading", false}, {"Heading1", false}};
    // The picked name is compared with its spaces kept, so "My Heading" fails while "myheading"
    // matches. "Heading1" picks the other style, so the first part is the unnamed one.
    for (const auto& c : cases) {
        fAnalyser.count(QLatin1String(c.picked));
        EXPECT_EQ(results().front().first == QStringLiteral("Mine"), c.matches) << c.picked;
    }
}

TEST_F(Analyser, TheStyleIdMatchesWithoutRegardToAsciiCase) {
    // A word processor set to another language writes localised IDs with English display names.
    TDvkStyle* german = styles().AddPara(u"berschrift1", u"heading 1");
    // A purely numeric ID whose display name is the same as the German style's.
    TDvkStyle* numbered = styles().AddPara(u"1", u"heading 1");
    Para(body(), u"Vorwort", german);
    text(u"a b");
    Para(body(), u"Kapitel", numbered);
    text(u"c");
    const struct {
        const char* picked;
        Parts parts;
    } cases[] = {
        {"berschrift1", {{"Vorwort", 5}}},
        {"BERSCHRIFT1", {{"Vorwort", 5}}},
        {"1", {{"", 3}, {"Kapitel", 2}}},
        // The display name still matches as before: "heading 1" reduces to "HEADING1", for both styles.
        {"Heading1", {{"Vorwort", 3}, {"Kapitel", 2}}},
        {"berschrift", {{"", 5}}},
    };
    // Worked case: "1" leaves Vorwort as text, so the unnamed part holds 1 + 2 = 3 words and
    // "Kapitel" holds 1 + 1 = 2. "berschrift" matches nothing, so all 5 words go to the unnamed
    // part.
    for (const auto& c : cases) {
        fAnalyser.count(QLatin1String(c.picked));
        EXPECT_EQ(results(), c.parts) << c.picked;
    }
    // Only the picked style's own ID opens a part when the display names differ.
    TDvkStyle* title = styles().AddPara(u"Titel", u"Title");
    Para(body(), u"Ende", title);
    fAnalyser.count(QStringLiteral("titel"));
    // "Ende" is now the only matching paragraph, so the 5 words before it go to the unnamed part.
    EXPECT_EQ(results(), (Parts{{"", 5}, {"Ende", 1}}));
}

TEST_F(Analyser, AnEmptyStyleDoesNothingAndAnotherStyleReplacesTheResults) {
    heading(u"Part");
    Para(body(), u"Mine", fOther);
    fAnalyser.count(QStringLiteral("Heading1"));
    const Parts first = results();
    // An empty style name leaves the previous results and the finished status untouched.
    fAnalyser.count(QString());
    EXPECT_EQ(results(), first);
    EXPECT_EQ(fAnalyser.Status(), TWordAnalyserStatus::wasFinished);
    fAnalyser.count(QStringLiteral("MyHeading"));
    // With MyHeading picked, "Part" becomes text in the unnamed part (1) and "Mine" opens its own
    // part (1).
    EXPECT_EQ(results(), (Parts{{"", 1}, {"Mine", 1}}));
}

TEST_F(Analyser, TablesCountTheirNonEmptyCellsRecursively) {
    heading(u"Data");
    TDvkTable* table = body().AddTable();
    TDvkTableRow* row = table->Add();
    Para(row->Add()->Paras(), u"a b");
    // The empty cell adds nothing, not even a separator, as the expected text "a b c" shows.
    row->Add(); // an empty cell
    TDvkTableCell* nestedCell = row->Add();
    Para(nestedCell->Paras(), u"c");
    TDvkTable* nested = nestedCell->Paras().AddTable();
    TDvkTableRow* nestedRow = nested->Add();
    // This paragraph has the heading style, but inside a table it only adds its two words.
    Para(nestedRow->Add()->Paras(), u"d e", fHeading); // headings inside tables open no part
    EXPECT_EQ(VisibleTableText(*table), u"a b c\r\nd e");
    fAnalyser.count(QStringLiteral("Heading1"));
    // The heading has 1 word, and the table adds "a b" 2, "c" 1 and the nested "d e" 2, for 5.
    EXPECT_EQ(results(), (Parts{{"Data", 1 + 5}}));
}

TEST_F(Analyser, DeletedAndMovedAwayTextCountsNothing) {
    TDvkLogPara* title = heading(u"Old");
    // The first run of the heading holds "Old"; deleting it leaves "New" as the part's name.
    Marked(title->GetItems(0), TDvkRevisionType::artDelete);
    title->Runs().Add()->SetRawText(u"New");
    TDvkLogPara* para = text(u"kept");
    Marked(para->Runs().Add(), TDvkRevisionType::artDelete)->SetRawText(u" gone");
    Marked(para->Runs().Add(), TDvkRevisionType::artMoveFrom)->SetRawText(u" moved away");
    Marked(para->Runs().Add(), TDvkRevisionType::artMoveTo)->SetRawText(u" arrived");
    Marked(para->Runs().Add(), TDvkRevisionType::artInsert)->SetRawText(u" inserted");
    fAnalyser.count(QStringLiteral("Heading1"));
    // The heading is 1 word. The paragraph keeps "kept", " arrived" and " inserted" (3), while
    // deleted and moved-from text add none.
    EXPECT_EQ(results(), (Parts{{"New", 1 + 3}}));
}

TEST_F(Analyser, TabsAndBreaksSeparateWordsAndFieldInstructionsCountNothing) {
    TDvkLogPara* para = text(u"one");
    para->Runs().AddTab();
    para->Runs().Add()->SetRawText(u"two");
    para->Runs().AddBreak(TDvkCharRunBreakType::acrbtLineBreak);
    para->Runs().Add()->SetRawText(u"three");
    para->Runs().AddFldChar(TDvkCharRunFldCharType::acrfctBegin);
    para->Runs().AddInstrText(u" PAGE \\* MERGEFORMAT ");
    para->Runs().AddFldChar(TDvkCharRunFldCharType::acrfctSeparate);
    para->Runs().Add()->SetRawText(u" 12");
    para->Runs().AddFldChar(TDvkCharRunFldCharType::acrfctEnd);
    fAnalyser.count(QStringLiteral("Heading1"));
    // The tab and the line break split "one", "two" and "three". The PAGE instruction counts
    // nothing, while the field result " 12" counts as the fourth word.
    EXPECT_EQ(results(), (Parts{{"", 4}}));
}

class RecordingLogger : public ILogger {
public:
    // Keeps every message in order, so a test can compare the full log.
    void info(const QString& aMessage) override { Messages.push_back(aMessage); }
    std::vector<QString> Messages;
};

TEST(AnalyserFiles, APlainTextFileLoadsWithoutStylesAndLogsItsSteps) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A tab and a CRLF separate the words, so the file has 4 words: a, b, c, d.
    file.write("a\tb\r\nc d");
    file.close();
    TWordAnalyser analyser(path);
    auto logger = std::make_shared<RecordingLogger>();
    analyser.SetLogger(logger);
    analyser.SetLogger(nullptr); // ignored
    // The null logger was ignored, so the first logger is still in place.
    EXPECT_EQ(analyser.Logger(), logger);
    EXPECT_EQ(analyser.Status(), TWordAnalyserStatus::wasIdle);
    analyser.process();
    EXPECT_EQ(analyser.Status(), TWordAnalyserStatus::wasFinished);
    EXPECT_TRUE(analyser.Styles().isEmpty());
    EXPECT_EQ(logger->Messages,
              (std::vector<QString>{"Opening file...", "Processing file...", "Retrieving styles...",
                                    "Finished (0 styles found). Ready to count"}));
    analyser.count(QStringLiteral("Normal"));
    // A text file has no styles, so "Normal" opens nothing and the whole text forms one unnamed
    // part.
    EXPECT_EQ(analyser.Results().size(), 1u);
    EXPECT_EQ(analyser.Results().front().Words, 4);
}

// Nor has a .docx without a styles part: the style picker offers nothing to count by.
TEST(AnalyserFiles, ADocxWithoutAStylesPartLoadsWithoutStyles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.docx"));
    qs_test::DocxParts package;
    package.body = "<w:p><w:r><w:t xml:space=\"preserve\">a b</w:t></w:r></w:p>";
    // The package has a body but no styles part.
    qs_test::WriteFile(path.toStdString(), package.Bytes());
    TWordAnalyser analyser(path);
    analyser.process();
    EXPECT_EQ(analyser.Status(), TWordAnalyserStatus::wasFinished);
    EXPECT_TRUE(analyser.Styles().isEmpty()) << analyser.Styles().join(", ").toStdString();
}

TEST(AnalyserFiles, AFailedReadingPropagatesAndLeavesTheStatusRunning) {
    QTemporaryDir dir;
    TWordAnalyser analyser(dir.filePath(QStringLiteral("missing.docx")));
    // A missing file raises and leaves the status at wasRunning, not wasFinished.
    EXPECT_THROW(analyser.process(), Exception);
    EXPECT_EQ(analyser.Status(), TWordAnalyserStatus::wasRunning);
    EXPECT_TRUE(analyser.Styles().isEmpty());

    TWordAnalyser unnamed{QString()};
    // With an empty path there is nothing to open, and process finishes without raising.
    unnamed.process();
    EXPECT_EQ(unnamed.Status(), TWordAnalyserStatus::wasFinished);
}

} // namespace

namespace {

// A manuscript: title matter, three chapters (the second with a table) in style "heading 1". Written
// as a converter writes it (a run a paragraph), or as an office suite does: short runs that split words,
// revision ids, proofing marks, bookmarks and direct formatting.
std::string ManuscriptBody(bool aOfficeMarkup) {
    // Office markup adds revision ids, a bookmark and bold, language-tagged runs of at most 4
    // characters. "Chapter 1" is cut into "Chap", "ter " and "1", so words span runs and the runs
    // must be joined before counting.
    auto para = [aOfficeMarkup](const std::string& aStyle, const std::string& aText) {
        std::string xml = aOfficeMarkup ? "<w:p w:rsidR=\"00A1B2C3\" w:rsidRDefault=\"00A1B2C3\">" : "<w:p>";
        if (!aStyle.empty()) xml += "<w:pPr><w:pStyle w:val=\"" + aStyle + "\"/></w:pPr>";
        if (!aOfficeMarkup) return xml + "<w:r><w:t xml:space=\"preserve\">" + aText + "</w:t></w:r></w:p>";
        xml += "<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>";
        for (size_t at = 0; at < aText.size(); at += 4) {
            // A proofing mark sits between every two runs, but not before the first.
            if (at > 0) xml += "<w:proofErr w:type=\"spellStart\"/>";
            xml += "<w:r w:rsidRPr=\"00D4E5F6\"><w:rPr><w:b/><w:lang w:val=\"en-GB\"/></w:rPr>"
                   "<w:t xml:space=\"preserve\">" +
                   aText.substr(at, 4) + "</w:t></w:r>";
        }
        return xml + "</w:p>";
    };
    // A table cell holds one unstyled paragraph in the same markup.
    auto cell = [&para](const std::string& aText) { return "<w:tc>" + para("", aText) + "</w:tc>"; };
    return para("", "The Keeper's Ledger") + para("", "A short story for counting.") +
           para("Heading1", "Chapter 1") + para("", "Every evening the keeper wrote three lines.") +
           para("Heading1", "Chapter 2") + para("", "The clerk arrived in spring.") + "<w:tbl><w:tr>" +
           cell("wind") + cell("north east") + "</w:tr></w:tbl>" + para("Heading1", "Chapter 3") +
           para("", "It is still read aloud.");
}

// The whole path from a file on disk: both markups give the same parts and counts.
TEST(AnalyserFiles, AManuscriptCountsAlikeWhicheverMarkupWroteIt) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
        "<w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:basedOn w:val=\"Normal\"/></w:style>";
    QTemporaryDir dir;
    // The same body and styles are written once in each markup to its own file.
    for (const bool office : {false, true}) {
        const QString path =
            dir.filePath(office ? QStringLiteral("office.docx") : QStringLiteral("converter.docx"));
        qs_test::DocxParts package;
        package.body = ManuscriptBody(office);
        package.styles = styles;
        qs_test::WriteFile(path.toStdString(), package.Bytes());
        TWordAnalyser analyser(path);
        analyser.process();
        EXPECT_TRUE(analyser.Styles().contains(QStringLiteral("Heading1"))) << office;
        analyser.count(QStringLiteral("Heading1"));
        std::vector<std::pair<QString, int32_t>> parts;
        for (const TWordResult& result : analyser.Results())
            parts.emplace_back(result.Name, result.Words);
        // Title matter is 3 + 5. Chapter 2 has 2 + 5 plus the table's "wind" and "north east" (3).
        // Each heading counts its own 2 words.
        EXPECT_EQ(parts,
                  (std::vector<std::pair<QString, int32_t>>{
                      {"", 3 + 5}, {"Chapter 1", 2 + 7}, {"Chapter 2", 2 + 5 + 3}, {"Chapter 3", 2 + 5}}))
            << (office ? "office markup" : "converter markup");
    }
}

// A heading names its part as written, whatever its runs (one, two, or one that a rendered page break
// splits) and whatever case transform shows it (caps, small caps): one part per heading.
TEST(AnalyserFiles, AHeadingNamesItsPartAsWrittenWhateverItsRunsAndCaps) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
        "<w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:basedOn w:val=\"Normal\"/></w:style>";
    // The preserve attribute keeps the space inside "two words" as written.
    const auto t = [](const std::string& aText) { return "<w:t xml:space=\"preserve\">" + aText + "</w:t>"; };
    // The runs of a heading: its text (UTF-8) cut after its second character where a layout cuts it.
    using Layout =
        std::string (*)(const std::string& aRPr, const std::string& aHead, const std::string& aTail);
    // Each layout splits the heading's text across runs or page-break marks in another way; the
    // part name must come out whole in every case.
    const std::pair<const char*, Layout> layouts[] = {
        {"one run",
         [](const std::string& r, const std::string& h, const std::string& tail) {
             return "<w:r>" + r + "<w:t>" + h + tail + "</w:t></w:r>";
         }},
        {"two runs",
         [](const std::string& r, const std::string& h, const std::string& tail) {
             return "<w:r>" + r + "<w:t>" + h + "</w:t></w:r><w:r>" + r + "<w:t>" + tail + "</w:t></w:r>";
         }},
        {"a page break opens the run",
         [](const std::string& r, const std::string& h, const std::string& tail) {
             return "<w:r>" + r + "<w:lastRenderedPageBreak/><w:t>" + h + tail + "</w:t></w:r>";
         }},
        {"a page break inside the run",
         [](const std::string& r, const std::string& h, const std::string& tail) {
             return "<w:r>" + r + "<w:t>" + h + "</w:t><w:lastRenderedPageBreak/><w:t>" + tail +
                    "</w:t></w:r>";
         }},
    };
    // Caps and small caps change only how the text is shown, so the part name keeps the case as
    // written.
    const std::pair<const char*, std::string> transforms[] = {
        {"no transform", ""},
        {"caps", "<w:rPr><w:caps/></w:rPr>"},
        {"small caps", "<w:rPr><w:smallCaps/></w:rPr>"}};
    // Heading text cut in two, and the words of the part it opens (its own and two more).
    const struct {
        std::string head, tail;
        int32_t words;
    } headings[] = {{"Ch", "apter One", 4}, {"An", "nex", 3}, {"\u00DCb", "ung", 3}};
    QTemporaryDir dir;
    for (const auto& [layoutName, layout] : layouts) {
        for (const auto& [transformName, rPr] : transforms) {
            SCOPED_TRACE(std::string(layoutName) + ", " + transformName);
            qs_test::DocxParts package;
            package.styles = styles;
            Parts expected;
            for (const auto& heading : headings) {
                package.body += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" +
                                layout(rPr, heading.head, heading.tail) + "</w:p>";
                package.body += "<w:p><w:r>" + t("two words") + "</w:r></w:p>";
                // The two halves are joined before decoding, so a multibyte character such as Ü
                // stays whole.
                expected.emplace_back(QString::fromUtf8(heading.head + heading.tail), heading.words);
            }
            // One file path is reused and overwritten for every layout and transform pair.
            const QString path = dir.filePath(QStringLiteral("headings.docx"));
            qs_test::WriteFile(path.toStdString(), package.Bytes());
            TWordAnalyser analyser(path);
            analyser.process();
            analyser.count(QStringLiteral("Heading1"));
            Parts parts;
            for (const TWordResult& result : analyser.Results())
                parts.emplace_back(result.Name, result.Words);
            EXPECT_EQ(parts, expected);
        }
    }
}

// The same manuscript written by two programs (different markup) must give the same parts and counts.
TEST(AnalyserCorpus, ANovelCountsAlikeWhicheverProgramWroteIt) {
    const QString folder = QStringLiteral(QS_CORPUS_DIR "/docx/generated/");
    // The test is skipped when either generated novel is not present.
    QS_SKIP_WITHOUT_CORPUS(qs_test::CorpusPath("docx/generated/novel-180k-pandoc.docx"));
    QS_SKIP_WITHOUT_CORPUS(qs_test::CorpusPath("docx/generated/novel-180k-office.docx"));
    std::vector<TWordResults> counts;
    for (const char* name : {"novel-180k-pandoc.docx", "novel-180k-office.docx"}) {
        TWordAnalyser analyser(folder + QLatin1String(name));
        analyser.process();
        EXPECT_TRUE(analyser.Styles().contains(QStringLiteral("Heading1"))) << name;
        analyser.count(QStringLiteral("Heading1"));
        counts.push_back(analyser.Results());
    }
    const TWordResults& parts = counts[0];
    ASSERT_EQ(parts.size(), 61u); // the title matter, then 60 chapters
    int64_t total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // Part 0 is the title matter; part i is named "Chapter i".
            EXPECT_EQ(parts[i].Name, QStringLiteral("Chapter %1").arg(i));
        }
        total += parts[i].Words;
        // The second file must give the same name and count at each position.
        EXPECT_EQ(counts[1][i].Name, parts[i].Name);
        EXPECT_EQ(counts[1][i].Words, parts[i].Words) << parts[i].Name.toStdString();
    }
    // The whole novel must come to within 2000 words of 180000.
    EXPECT_NEAR(double(total), 180000.0, 2000.0);
}

} // namespace
