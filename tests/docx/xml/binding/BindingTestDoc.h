// A binding document for tests that keeps the text of every problem reported to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "component/docx/xml/binding/XpgBinding.h"

namespace xpgtest {

class TTestDoc : public TXPGDocBase {
public:
    TTestDoc() {
        Errors().SetOnError([this](TXpgPErrors& AErrors) { Reports.push_back(ToUtf8(AErrors.ErrorText())); });
    }
    // Some report contains AText.
    bool Reported(std::string_view AText) const {
        for (const std::string& report : Reports)
            if (report.find(AText) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Reports;
};

} // namespace xpgtest
