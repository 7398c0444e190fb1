// The qualified-name byte helpers of the scanner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/docx/xml/XpgReadXML.h"

namespace {

// For each start tag, records the qualified name bytes, the first letter of the local name and the
// QNameIsC and QNameIsV flags.
class NameRecorder : public TXpgReadXML {
public:
    struct Seen {
        std::string p, t;
        bool c, v;
    };
    std::vector<Seen> seen;

protected:
    void BeginTag() override { seen.push_back({QNameP(), QNameT(), QNameIsC(), QNameIsV()}); }
};

TEST(XpgQName, BytesAndFirstLetterOfEachElement) {
    NameRecorder r;
    const std::string longName(300, 'x');
    // The fourth element has a 300-byte name, so the cut at 255 bytes shows.
    r.LoadFromBytes("<w:cell><v:shape/><p/><" + longName + "/></w:cell>");
    ASSERT_EQ(r.seen.size(), 4u);
    struct Case {
        const char* p;
        const char* t;
        bool c, v;
    } cases[] = {{"w:cell", "c", true, false}, {"v:shape", "s", false, false}, {"p", "p", false, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.seen[i].p, cases[i].p) << i;
        EXPECT_EQ(r.seen[i].t, cases[i].t) << i;
        EXPECT_EQ(r.seen[i].c, cases[i].c) << i;
        EXPECT_EQ(r.seen[i].v, cases[i].v) << i;
    }
    // The prefix does not count for the c / v tests, and the name is cut at 255 bytes.
    EXPECT_EQ(r.seen[3].p, std::string(255, 'x'));
}

// The flags look at the local name only, so a:val sets v while v:shape does not.
TEST(XpgQName, LocalNameStartingWithV) {
    NameRecorder r;
    r.LoadFromBytes("<a:val/>");
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_TRUE(r.seen[0].v);
    EXPECT_EQ(r.seen[0].p, "a:val");
}

} // namespace
