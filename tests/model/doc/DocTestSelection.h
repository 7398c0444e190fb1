// A stand-in selection and run owner for the range-object tests.
#pragma once

#include <functional>

#include "component/model/doc/DvkFieldSelection.h"
#include "component/model/doc/DvkLinkedObject.h"

struct TTestSelection : TDvkFieldSelection {
    explicit TTestSelection(bool ASamePara = true, UString AText = {})
        : samePara(ASamePara), text(std::move(AText)) {}
    UString GetPlainText() const override { return text; }
    void SetPlainText(const UString& AText) override { text = AText; }
    bool IsRange() const override { return !text.empty(); }
    bool SamePara() const override { return samePara; }
    bool samePara;
    UString text;
};

// Plays the linked run that owns a range object and frees it when it goes.
struct TTestOwnerRun : TDvkLinkedObjectOwner {
    TDvkLinkedObject* owned = nullptr;
    int detached = 0;
    void Take(TDvkLinkedObject* AObj) {
        owned = AObj;
        AObj->SetOwnerRun(this);
    }
    void DetachLinkedObject(TDvkLinkedObject& obj) override {
        if (&obj == owned) owned = nullptr;
        ++detached;
    }
    ~TTestOwnerRun() { delete owned; }
};
