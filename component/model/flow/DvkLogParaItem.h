// Paragraph items (paragraphs and tables) and the owner interface of a paragraph list.
#pragma once

#include <cstdint>

#include "component/common/UString.h"
#include "component/model/flow/DvkFlowBase.h"

class TDvkLogParas;
class TDvkLogPara;
class TDvkTableCell;
class TDvkLogDocEditor;
class TDvkGrTextBox;
class TDvkCHPX;
class TDvkPAPX;
class TDvkRevisionData;

enum class TDvkLogParaType : uint8_t { alptPara = 0, alptTable = 1 };

// The owner of a paragraph list: a document root or a table cell. Paragraphs find their neighbours in
// reading order through it.
class TDvkLogParaIterator : public TDvkIndexObject {
public:
    ~TDvkLogParaIterator() override = default;

    virtual TDvkTableCell* GetCell() { return nullptr; }
    TDvkTableCell* Cell() { return GetCell(); }
    virtual TDvkLogDocEditor* CreateSubDoc(TDvkLogPara* AOwnerPara, TDvkGrTextBox* ATextBox,
                                           TDvkGrTextBox* ASource) = 0;
    // Whether CreateSubDoc can be called without failing (a cell makes none and never fails).
    virtual bool CanCreateSubDocs() const { return true; }
    virtual TDvkLogPara* FirstPara() = 0;
    virtual TDvkLogPara* LastPara() = 0;
    virtual TDvkLogPara* NextPara(TDvkLogPara* APara) = 0;
    virtual TDvkLogPara* PrevPara(TDvkLogPara* APara) = 0;
    virtual TDvkLogPara* NextParaDown(TDvkLogPara* APara) = 0;
    virtual TDvkLogPara* PrevParaUp(TDvkLogPara* APara) = 0;
    virtual TDvkTableCell* NextCell() = 0;
    virtual TDvkTableCell* PrevCell() = 0;
    virtual TDvkTableCell* NextCellDown() = 0;
    virtual TDvkTableCell* NextCellUp() = 0;
    virtual TDvkTableCell* NextCellLeft() = 0;
    virtual TDvkTableCell* NextCellRight() = 0;
};

class TDvkLogParaItem : public TDvkIndexObject {
public:
    explicit TDvkLogParaItem(TDvkLogParas* AParent) : FParas(AParent) {}
    ~TDvkLogParaItem() override = default;
    TDvkLogParaItem(const TDvkLogParaItem&) = delete;
    TDvkLogParaItem& operator=(const TDvkLogParaItem&) = delete;

    TDvkLogParas* Paras() const { return FParas; }
    void SetParas(TDvkLogParas* Value) { FParas = Value; }

    // What every paragraph item answers.
    virtual UString GetPlainText() const = 0;
    virtual UString GetFileText() const = 0;
    virtual TDvkLogParaType Type_() const = 0;
    virtual void Clone(TDvkLogParas& AParas) const = 0;
    virtual void ClearRows() = 0;
    virtual void FormatAll(const TDvkCHPX* ACHPX) = 0;
    virtual void FormatRange(const TDvkCHPX* ACHPX, int32_t CP1, int32_t CP2) = 0;
    virtual void FormatAllUncond(const TDvkCHPX* ACHPX) = 0;
    virtual int32_t EndOfParaPos() const = 0;
    virtual void CombineCharRuns() = 0;
    virtual double PixHeight() const { return 0; }
    virtual double PixWidth() const { return 0; }
    // Every run of the item (recursively through cells) gets a copy of ARevision.
    virtual void ApplyRevision(const TDvkRevisionData* ARevision) = 0;

    UString PlainText() const { return GetPlainText(); }
    UString FileText() const { return GetFileText(); }
    bool IsPara() const { return Type_() == TDvkLogParaType::alptPara; }
    bool IsTable() const { return Type_() == TDvkLogParaType::alptTable; }
    TDvkPAPX* TempPAPX() const;
    TDvkCHPX* TempCHPX() const;

protected:
    TDvkLogParas* FParas; // the list that holds the item; it owns the item
};
