// An abstract stretch of text that a range object marks; the flow implements it over runs.
#pragma once

#include "component/common/UString.h"

class TDvkFieldSelection {
public:
    virtual ~TDvkFieldSelection() = default;
    virtual UString GetPlainText() const = 0;
    virtual void SetPlainText(const UString& AText) = 0;
    virtual bool IsRange() const = 0;
    virtual bool SamePara() const = 0;
};
