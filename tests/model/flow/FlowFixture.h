// A main document root for the flow tests, with helpers to build and read content.
#pragma once

#include <gtest/gtest.h>

#include "component/model/core/DvkErrorManager.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/FlowChecks.h"

inline UString U(const char* AUtf8) {
    return FromUtf8(AUtf8);
}
inline std::string S(const UString& AText) {
    return ToUtf8(AText);
}
inline TDvkLogPos At(TDvkLogPara* APara, int32_t ACharPos) {
    TDvkLogPos p;
    p.Assign(APara, ACharPos);
    return p;
}

class FlowDoc : public ::testing::Test {
protected:
    TDvkErrorManager errors;
    TDvkLogDocEditor doc{TDvkLogDocType::aldtMain, &errors, nullptr};

    TDvkLogParas& Body() { return doc.Paras(); }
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
