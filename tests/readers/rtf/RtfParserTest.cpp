// The byte parser: groups, control words, errors and limits, characters, code pages and skipped groups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/PartWords.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;

namespace {

// Text with no \par still makes one paragraph, but without a paragraph mark. \par adds the mark,
// and the document's end after it adds no further empty paragraph.
TEST(RtfParser, ParagraphMarkOnlyAfterPar) {
    auto open = LoadRtf("{\\rtf1 Hello}");
    ASSERT_EQ(open->Doc.Paras().Count(), 1);
    EXPECT_EQ(SeenText(open->Doc.Paras()), "Hello");
    EXPECT_FALSE(Para(open->Doc, 0).Pilcrow());

    auto closed = LoadRtf("{\\rtf1 Hello\\par}");
    ASSERT_EQ(closed->Doc.Paras().Count(), 1);
    EXPECT_TRUE(Para(closed->Doc, 0).Pilcrow());
}

// Each kind of error carries its own number in parentheses and, where it has one, the byte offset
// at which it was found, counted from 0.
TEST(RtfParser, MalformedInputEndsWithNumberedErrorInWords) {
    struct TCase {
        const char* name;
        std::string input;
        std::string message;
    };
    const std::string prefix = "Error while reading RTF document ";
    // In "{a}b}" the stray brace is byte 4. In "{\rtf1 \'4g}" byte 10 is the g, which is no hex
    // digit. The tenth digit of 2147483648 sits at byte 19 and pushes the value past 2147483647.
    // Of 5000 opening braces, bytes 0 to 4095 open 4096 groups, so the brace at byte 4096 is
    // refused.
    const TCase cases[] = {
        {"closing brace first", "}", "(1): a closing brace has no group to close at byte 0"},
        {"closing brace after a fragment", "{a}b}", "(1): a closing brace has no group to close at byte 4"},
        {"group left open", "{\\rtf1 Hello", "(3): the file ends inside a group"},
        {"fragment left open", "{a}{b", "(3): the file ends inside a group"},
        {"no hex digit after \\'", "{\\rtf1 \\'4g}",
         "(4): \\' is not followed by two hexadecimal digits at byte 10"},
        {"ends after backslash", "{\\rtf1 x\\", "(7): the file ends inside a control word"},
        {"ends after minus", "{\\rtf1 \\fi-", "(7): the file ends inside a control word"},
        {"number too large", "{\\rtf1 \\fs2147483648 x}",
         "(9): the number of \\fs does not fit in 32 bits at byte 19"},
        {"negative number too large", "{\\rtf1 \\fi-2147483649 x}",
         "(9): the number of \\fi does not fit in 32 bits at byte 20"},
        {"groups too deep", std::string(5000, '{'),
         "(8): groups are nested more than 4096 deep at byte 4096"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { LoadRtf(c.input); }), prefix + c.message);
    }
}

// These are the int32 extremes; one step further in either direction gives the overflow error
// above.
TEST(RtfParser, NumbersAtThe32BitLimitsAreRead) {
    auto loaded = LoadRtf("{\\rtf1 \\li2147483647\\fi-2147483648 x}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "x");
}

TEST(RtfParser, GroupsUpToTheLimitAreRead) {
    // Nests as many groups as the limit allows; one more opening brace gives the depth error
    // above.
    const int depth = TDvkReadRTF::kMaxGroupDepth;
    auto loaded = LoadRtf(std::string(size_t(depth), '{') + "deep" + std::string(size_t(depth), '}'));
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "deep");
}

// The load throws on the unclosed group that follows "kept\par". What was read before the error
// stays in the document, and the paragraph list can still be appended to.
TEST(RtfParser, FailedLoadLeavesAUsableRoot) {
    TLoaded loaded;
    TDvkReadRTF reader(&loaded.Doc);
    EXPECT_THROW(reader.LoadFromBytes("{\\rtf1 kept\\par unfinished", nullptr), Exception);
    // The update state ended: new items are numbered at once.
    EXPECT_FALSE(loaded.Doc.Paras().Updating());
    TDvkLogPara* added = loaded.Doc.Paras().AppendPara(u"added");
    EXPECT_EQ(added->Index(), loaded.Doc.Paras().Count() - 1);
    EXPECT_EQ(SeenText(Para(loaded.Doc, 0)), "kept");
}

// A document ends with its {\rtf group; a fragment (groups without that wrapper, as converters and the
// clipboard write it) is read to the end of the input.
TEST(RtfParser, DocumentEndsWithItsGroupAndAFragmentWithTheInput) {
    struct TCase {
        const char* name;
        std::string input;
        std::string expected;
    };
    // The length 20 is given because the literal holds NUL bytes, which would end a string built
    // from a plain char pointer. A leading space still leaves a document, so only its group is
    // read. Text before the first brace makes the input a fragment, which is read to its end.
    const TCase cases[] = {
        {"padding after the document", std::string("{\\rtf1 A}\0\0 padding}", 20), "A"},
        {"groups after the document", "{\\rtf1 A}{B}", "A"},
        {"fragment of paragraph groups",
         "{\\pard First para here\\par}{\\pard Second para here\\par}{\\pard Third para here\\par}",
         "First para here\r\nSecond para here\r\nThird para here"},
        {"text between the groups of a fragment", "{a}b {c}", "ab c"},
        {"fragment without groups", "plain \\b words", "plain words"},
        {"document opening with a space", " {\\rtf1 A}{B}", "A"},
        {"fragment opening with text", "x{\\rtf1 A}{B}", "xAB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeenText(LoadRtf(c.input)->Doc.Paras()), c.expected);
    }
}

// A file saved with a byte-order mark, line ends or spaces before its {\rtf group, or padding after it,
// is the same document: the same parts by heading style, the same words.
TEST(RtfParser, WhatSurroundsTheDocumentGroupIsNotRead) {
    // The expected counts match each heading's words plus those of the paragraph after it: 2 + 3 =
    // 5 for Chapter One and 2 + 2 = 4 for Chapter Two.
    const std::string document = "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}"
                                 "{\\s1 Chapter One\\par}\\pard\\s0 Some words here.\\par"
                                 "{\\s1 Chapter Two\\par}\\pard\\s0 More words.\\par}";
    const std::vector<std::pair<std::string, int64_t>> parts = {{"Chapter One", 5}, {"Chapter Two", 4}};
    ASSERT_EQ(qs_test::CountPartWords(LoadRtf(document)->Doc.Paras(), u"Heading1").Parts, parts);
    struct TCase {
        const char* name;
        std::string before;
        std::string after;
    };
    // The NUL cases are built with an explicit length, since the NULs would otherwise cut the
    // literal short. The last "after" string is 5 bytes: CR, LF, two NULs and a brace.
    const TCase cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF", ""},
        {"CR LF", "\r\n", ""},
        {"spaces", "   ", ""},
        {"byte-order mark, then white space", "\xEF\xBB\xBF \r\n\t ", ""},
        {"NULs after", "", std::string(4, '\0')},
        {"white space after", "", " \r\n\t"},
        {"a stray brace after", "", "}"},
        {"text and groups after", "", "more words {\\b bold}"},
        {"all of them", "\xEF\xBB\xBF\r\n", std::string("\r\n\0\0}", 5)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            qs_test::CountPartWords(LoadRtf(c.before + document + c.after)->Doc.Paras(), u"Heading1").Parts,
            parts);
    }
}

// What the body shows for a piece of document text.
struct TTextCase {
    const char* name;
    std::string body;     // between "{\rtf1 " and "}"
    std::string expected; // UTF-8
};

// Wraps each body as a document, loads it and compares the text of all paragraphs, joined by CR
// LF, with the expected UTF-8.
void ExpectTexts(const TTextCase* ABegin, const TTextCase* AEnd) {
    for (const TTextCase* c = ABegin; c != AEnd; ++c) {
        SCOPED_TRACE(c->name);
        auto loaded = LoadRtf("{\\rtf1 " + c->body + "}");
        EXPECT_EQ(SeenText(loaded->Doc.Paras()), c->expected);
    }
}

TEST(RtfParser, CharactersAndSymbols) {
    // A control word ends at its delimiting space, which is consumed, so a second space stays as
    // text. Keyword case is ignored. An unknown control word is dropped but its group's text is
    // kept, while \* before it skips the whole group. \bin3 takes the three braces after its space
    // as data, so they close no group, and a negative count takes no byte.
    const TTextCase cases[] = {
        {"semicolon in text", "a;b", "a;b"},
        {"line ends ignored", "Hel\r\nlo", "Hello"},
        {"escaped braces and backslash", "\\{x\\}\\\\", "{x}\\"},
        {"delimiting space consumed", "\\b bold\\b0  two", "bold two"},
        {"keyword case ignored", "\\B X\\PAR Y", "X\r\nY"},
        {"straight double quotes", "\\ldblquote q\\rdblquote ", "\"q\""},
        {"typographic quotes and dashes", "\\lquote a\\rquote \\emdash \\endash \\bullet ",
         "\xE2\x80\x98"
         "a"
         "\xE2\x80\x99\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2"},
        {"no-break space joins", "a\\~b",
         "a\xC2\xA0"
         "b"},
        {"non-breaking hyphen", "a\\_b",
         "a\xE2\x80\x91"
         "b"},
        {"em and en spaces", "a\\emspace b\\enspace c",
         "a\xE2\x80\x83"
         "b\xE2\x80\x82"
         "c"},
        {"optional hyphen shows nothing", "hy\\-phen", "hyphen"},
        {"tab", "a\\tab b", "a\tb"},
        {"line and page breaks", "a\\line b\\page c", "a\r\nb\r\nc"},
        {"column and layout breaks", "one\\column two\\softcol three\\softline four\\softpage five",
         "one\r\ntwo\r\nthree\r\nfour\r\nfive"},
        {"unknown keyword keeps its text", "{\\foo bar}", "bar"},
        {"unknown keyword after * skips its group", "a{\\*\\foo bar}b", "ab"},
        {"known destination after * is read", "a{\\*\\fldinst x}b", "ab"},
        {"hex zero byte dropped", "a\\'00b", "ab"},
        {"binary data is not text", "A\\bin3 }}}B", "AB"},
        {"negative binary count takes nothing", "A\\bin-5 B", "AB"},
        {"binary data in a skipped group", "a{\\*\\foo\\bin2 }}}b", "ab"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RtfParser, ParagraphEnds) {
    // \sect ends its paragraph as \par does and \sectd does not. A backslash before a line end,
    // either a bare LF or a CR LF, is itself a paragraph end.
    const TTextCase cases[] = {
        {"par", "A\\par B", "A\r\nB"},
        {"section break ends its paragraph", "A\\sect B", "A\r\nB"},
        {"section defaults do not", "A\\sectd B", "AB"},
        {"backslash before LF", "A\\\nB", "A\r\nB"},
        {"backslash before CR LF", "A\\\r\nB", "A\r\nB"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RtfParser, UnicodeAndItsFallback) {
    const TTextCase cases[] = {
        {"fallback byte equal to the character", "\\u233\\'e9 x", "\xC3\xA9 x"},
        {"uc1 skips one byte", "\\uc1\\u8364\\'80", "\xE2\x82\xAC"},
        {"uc2 skips two bytes", "\\uc2\\u20013\\'d6\\'d0 x", "\xE4\xB8\xAD x"},
        {"uc0 skips nothing", "\\uc0\\u233 e",
         "\xC3\xA9"
         "e"},
        {"default uc is 1", "\\u233 ?x", "\xC3\xA9x"},
        {"negative counts from 65536", "\\u-3913 ?", "\xEF\x82\xB7"},
        {"uc restored at group end", "{\\uc2\\u233 ab}\\u233 cd",
         "\xC3\xA9\xC3\xA9"
         "d"},
        {"skip ends with its group", "{\\u233}x", "\xC3\xA9x"},
        {"symbol counts as a fallback character", "\\u8220\\ldblquote x", "\xE2\x80\x9Cx"},
        {"surrogate pair in two keywords", "\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},
        {"character above U+FFFF", "\\u128512 ?", "\xF0\x9F\x98\x80"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RtfParser, CodePages) {
    // \ansicpg picks the code page used for \' bytes. With none, or with a number the reader does
    // not know, bytes are read as Windows-1252. In the Japanese case a lead byte and a trail byte
    // join into one character.
    const TTextCase cases[] = {
        {"Windows-1252 by default", "\\'93q\\'94 \\'e9", "\xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA9"},
        {"Cyrillic", "\\ansicpg1251 \\'e0\\'e1", "\xD0\xB0\xD0\xB1"},
        {"Japanese double-byte", "\\ansicpg932 \\'82\\'a0", "\xE3\x81\x82"},
        {"Mac Roman", "\\ansicpg10000 \\'8e", "\xC3\xA9"},
        {"unknown code page as Windows-1252", "\\ansicpg99999 \\'80", "\xE2\x82\xAC"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(RtfParser, SkippedDestinationsAddNoText) {
    // Header, footer, footnote, document information, list text, alternative picture and
    // annotation groups all keep their text out of the body, whether or not they begin with \*.
    const TTextCase cases[] = {
        {"header and footer", "{\\header head}{\\footer foot}body", "body"},
        {"footnote", "word{\\*\\footnote note text}", "word"},
        {"document info", "{\\info{\\title T}{\\author A}}text", "text"},
        {"list text", "{\\listtext 1.}item", "item"},
        {"alternative picture", "{\\nonshppict x}y", "y"},
        {"annotation text", "a{\\*\\annotation note}b", "ab"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

// Files whose document would take more memory than the limit, each small in itself: the load stops with
// the budget's error, in the words of every reader, as soon as the estimate passes the limit.
TEST(RtfParser, DocumentsOverTheMemoryLimitEndWithAnError) {
    // The limit is 1048576 bytes. The first case passes it by its input alone, one byte over. Each
    // other case is far smaller in bytes and is refused for what its paragraphs, cells, runs,
    // fonts or bookmarks are estimated to take.
    constexpr uint64_t kLimit = 1 << 20;
    auto repeated = [](const std::string& APiece, int ACount) {
        std::string input = "{\\rtf1 ";
        for (int i = 0; i < ACount; ++i)
            input += APiece;
        return input + "}";
    };
    std::string fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 5000; ++i)
        fonts += "{\\f" + std::to_string(i) + " F;}";
    fonts += "}x}";
    struct TCase {
        const char* name;
        std::string input;
    };
    const TCase cases[] = {
        {"input over the limit", std::string(kLimit + 1, 'x')},
        {"paragraph ends", repeated("\\par", 2000)},
        {"table cells", repeated("\\intbl\\cell", 1000)},
        {"runs", repeated("{\\b a}{\\i b}", 3000)},
        {"line breaks", repeated("\\line", 5000)},
        {"text", repeated("words ", 100000)},
        {"fonts", fonts},
        {"bookmarks", repeated("{\\*\\bkmkstart b}", 5000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLoaded loaded;
        TDvkReadRTF reader(&loaded.Doc);
        reader.SetMaxLoadBytes(kLimit);
        EXPECT_EQ(MessageOf([&] { reader.LoadFromBytes(c.input, nullptr); }),
                  "The document would take more than 1 MB of memory and can not be read.");
    }
    // Under the limit the same kind of file loads.
    TLoaded loaded;
    TDvkReadRTF reader(&loaded.Doc);
    reader.SetMaxLoadBytes(kLimit);
    reader.LoadFromBytes(repeated("\\par", 100), nullptr);
    EXPECT_EQ(loaded.Doc.Paras().Count(), 100);
}

// Input that a file may hold to make a reader allocate or loop without end: each loads or fails with a
// message, quickly.
TEST(RtfParser, HostileInputIsBounded) {
    // Each case may either load or throw. A thrown Exception must carry the reader's error prefix,
    // and any other exception escapes and fails the case. No time is measured: a load that never
    // ended would hang the run.
    struct TCase {
        const char* name;
        std::string input;
    };
    std::string manyTabs = "{\\rtf1 \\pard";
    for (int i = 0; i < 100000; ++i)
        manyTabs += "\\tx" + std::to_string(i);
    manyTabs += " x}";
    std::string manyFonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        manyFonts += "{\\f" + std::to_string(i) + " F;}";
    manyFonts += "}x}";
    std::string manyCodePages = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i)
        manyCodePages += "\\ansicpg" + std::to_string(1250 + i % 40) + "\\'e9";
    manyCodePages += "}";
    std::string equalRuns = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i)
        equalRuns += "{\\b a}";
    equalRuns += "}";
    std::string styleNames = "{\\rtf1{\\stylesheet";
    for (int i = 0; i < 20000; ++i)
        styleNames += "{\\s" + std::to_string(i) + " Style " + std::to_string(i) + ";}{\\s1 S tyle" +
                      std::to_string(i) + ";}";
    styleNames += "}x}";
    const TCase cases[] = {
        {"many runs of equal formatting", equalRuns},
        {"many style names giving one id", styleNames},
        {"binary count past the end", "{\\rtf1 A\\bin2000000000 xyz"},
        {"huge uc", "{\\rtf1 \\uc2000000000\\u233 text}"},
        {"huge itap", "{\\rtf1 \\intbl\\itap2000000000 x\\cell}"},
        {"many tab stops", manyTabs},
        {"many fonts", manyFonts},
        {"many code pages", manyCodePages},
        {"long keyword", "{\\rtf1 \\" + std::string(100000, 'a') + " x}"},
        {"long number", "{\\rtf1 \\fs" + std::string(100000, '0') + "1 x}"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLoaded loaded;
        TDvkReadRTF reader(&loaded.Doc);
        try {
            reader.LoadFromBytes(c.input, nullptr);
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("Error while reading RTF document"), std::string::npos);
        }
    }
}

} // namespace
