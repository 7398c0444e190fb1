// Small stand-ins for styles, list levels and style sheets, so the bags' fallbacks can be tested
// without the style sheet.
#pragma once

#include <memory>
#include <vector>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/core/DvkText.h"

// Holds one master of each property kind. Every bag built by the classes below points at these, so
// a Masters must outlive the styles and sheets made from it.
struct Masters {
    TDvkCHP chp;
    TDvkPAP pap;
    TDvkTAP tap;
};

// A style object whose kind decides which bags it owns: numbering styles get no character bag,
// paragraph and table styles add a paragraph bag, and only table styles add a table bag.
class FakeStyle : public TDvkPropRefObj {
public:
    FakeStyle(Masters& m, TDvkStyleType kind, UString id, UString name = {})
        : kind(kind), id(std::move(id)), name(name.empty() ? this->id : std::move(name)) {
        if (kind != TDvkStyleType::astNumbering) chpx = std::make_unique<TDvkCHPX>(&m.chp);
        if (kind == TDvkStyleType::astPara || kind == TDvkStyleType::astTable)
            papx = std::make_unique<TDvkPAPX>(&m.pap);
        if (kind == TDvkStyleType::astTable) tapx = std::make_unique<TDvkTAPX>(&m.tap);
    }
    bool IsStyle() const override { return true; }
    TDvkStyleType StyleType() const override { return kind; }
    UString StyleId() const override { return id; }
    UString StyleName() const override { return name; }
    TDvkPropRefObj* BasedOnRef() const override { return basedOn; }
    // Use clears hidden, so tests can read hidden to see whether setting a style marked it as
    // used.
    void Use() override { hidden = false; }
    TDvkCHPX* RefCHPX() const override { return chpx.get(); }
    TDvkPAPX* RefPAPX() const override { return papx.get(); }
    TDvkTAPX* RefTAPX() const override { return tapx.get(); }

    TDvkStyleType kind;
    UString id;
    UString name;
    // Tests assign basedOn directly to build chains, including loops.
    TDvkPropRefObj* basedOn = nullptr;
    bool hidden = true;
    std::unique_ptr<TDvkCHPX> chpx;
    std::unique_ptr<TDvkPAPX> papx;
    std::unique_ptr<TDvkTAPX> tapx;
};

// A list level: a referenced object with a paragraph bag that is not a style.
class FakeLevel : public TDvkPropRefObj {
public:
    explicit FakeLevel(Masters& m) : papx(std::make_unique<TDvkPAPX>(&m.pap)) {}
    TDvkPAPX* RefPAPX() const override { return papx.get(); }
    std::unique_ptr<TDvkPAPX> papx;
};

// A style sheet that keeps its styles in insertion order and looks them up by id with SameText.
class FakeSheet : public TDvkStyleSheetLink {
public:
    explicit FakeSheet(Masters& m) : masters(m) {}
    FakeStyle* Add(TDvkStyleType kind, UString id, UString name = {}) {
        styles.push_back(std::make_unique<FakeStyle>(masters, kind, std::move(id), std::move(name)));
        return styles.back().get();
    }
    TDvkPropRefObj* FindStyleRef(UStringView AId) override {
        for (auto& s : styles)
            if (SameText(s->id, AId)) return s.get();
        return nullptr;
    }
    // Records the source sheet, then returns an existing style with the same id or adds one with
    // the same kind, id and name. The added style gets fresh bags, not the source's values.
    TDvkPropRefObj* AddIfNotHasRef(TDvkPropRefObj* AStyle, TDvkStyleSheetLink* ASrcStyles) override {
        lastSource = ASrcStyles;
        if (TDvkPropRefObj* found = FindStyleRef(AStyle->StyleId())) return found;
        return Add(AStyle->StyleType(), AStyle->StyleId(), AStyle->StyleName());
    }
    Masters& masters;
    std::vector<std::unique_ptr<FakeStyle>> styles;
    TDvkStyleSheetLink* lastSource = nullptr;
};
