// A test that needs the shared corpus may skip on a developer's machine, but under CI a missing corpus
// must fail the run, naming the path, rather than leave the end-to-end tests silently skipped.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/fixtures/Corpus.h"

namespace {

void NeedAMissingCorpusFile() {
    QS_SKIP_WITHOUT_CORPUS(qs_test::CorpusPath("no-such-folder/novel.docx"));
}

// Sets CI for one test and puts back what was there.
class CiVariable {
public:
    explicit CiVariable(const char* AValue) {
        if (const char* old = std::getenv("CI")) FOld = old;
        setenv("CI", AValue, 1);
    }
    ~CiVariable() {
        if (FOld)
            setenv("CI", FOld->c_str(), 1);
        else
            unsetenv("CI");
    }

private:
    std::optional<std::string> FOld;
};

TEST(CorpusGuard, AMissingCorpusFailsUnderCiAndNamesThePath) {
    const CiVariable ci("true");
    EXPECT_FATAL_FAILURE(NeedAMissingCorpusFile(), "the shared test corpus is missing (CI=true): ");
    EXPECT_FATAL_FAILURE(NeedAMissingCorpusFile(), "no-such-folder/novel.docx");
}

TEST(CorpusGuard, ElsewhereAMissingCorpusSkips) {
    const CiVariable ci("false");
    NeedAMissingCorpusFile();
    EXPECT_TRUE(IsSkipped());
}

} // namespace
