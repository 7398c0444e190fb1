// A main document root for the flow tests, with helpers to build and read content.
#pragma once

#include <gtest/gtest.h>

#include "component/model/core/DvkErrorManager.h"
#include "component/model/flow/DvkLogDocument.h"

inline UString U(const char* AUtf8) {
    return FromUtf8(AUtf8);
}
inline std::string S(const UString& AText) {
    return ToUtf8(AText);
}

// Each run starts where the one before ends, and the end-of-paragraph position is the shown text's
// length plus one.
inline ::testing::AssertionResult RunPositionsHold(const TDvkLogPara& APara) {
    int32_t pos = 1;
    for (int32_t k = 0; k < APara.Count(); ++k) {
        const TDvkCharRun* run = APara.GetItems(k);
        if (run->Index() != k) return ::testing::AssertionFailure() << "run " << k << " has index " << run->Index();
        if (run->StartPos() != pos)
            return ::testing::AssertionFailure()
                   << "run " << k << " starts at " << run->StartPos() << ", not " << pos;
        pos += run->ShownLen();
    }
    const auto shown = static_cast<int32_t>(APara.GetText().size());
    if (APara.Count() > 0 && APara.EndOfParaPos() != shown + 1)
        return ::testing::AssertionFailure()
               << "end of paragraph at " << APara.EndOfParaPos() << " for " << shown << " shown characters";
    return ::testing::AssertionSuccess();
}

class FlowDoc : public ::testing::Test {
protected:
    TDvkErrorManager errors;
    TDvkLogDocEditor doc{TDvkLogDocType::aldtMain, &errors, nullptr};

    TDvkLogParas& Body() { return doc.Paras(); }
    static TDvkLogPos At(TDvkLogPara* APara, int32_t ACharPos) {
        TDvkLogPos p;
        p.Assign(APara, ACharPos);
        return p;
    }
    TDvkLogPara* Para(const char* AText) {
        TDvkLogPara* p = Body().AppendPara();
        p->AppendPlainText(U(AText));
        return p;
    }
    // The kinds of a paragraph's runs as one letter each (t text, T tab, B break, L linked, ...).
    static std::string Kinds(const TDvkLogPara& P) {
        static const char* letters = "tTBGPHSLFfCI";
        std::string out;
        for (int32_t i = 0; i < P.Count(); ++i)
            out += letters[static_cast<int>(P.GetItems(i)->Type_())];
        return out;
    }
    static std::string Texts(const TDvkLogPara& P) {
        std::string out;
        for (int32_t i = 0; i < P.Count(); ++i) {
            if (i) out += '|';
            out += S(P.GetItems(i)->RawText());
        }
        return out;
    }
};
