// Section properties: page size, margins and columns, falling back to the master section.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TDvkDOP;

enum class TDvkSEPType : uint8_t {
    astUndefined = 0,
    astContinous = 1,
    astEvenPage = 2,
    astOddPage = 3,
    astNextColumn = 4,
    astNextPage = 5,
};

// One column: its width, the gap after it and its offset, which TDvkSEPCols::Add computes.
struct TDvkSEPCol {
    double FWidth = 0;
    double FSpace = 0; // gap after the column
    double FXOffs = 0; // horizontal offset of the column
    // The offset is left out of the comparison.
    bool Equal(const TDvkSEPCol& ACol) const { return FWidth == ACol.FWidth && FSpace == ACol.FSpace; }
};

// Columns in page order; only Add, and Assign through it, set the offsets.
class TDvkSEPCols {
public:
    TDvkSEPCol* Add(double AWidth, double ASpace);
    void Assign(const TDvkSEPCols& ACols);
    bool Equal(const TDvkSEPCols& ACols) const;
    // The mean gap; 0 for no columns.
    double AverageColSpace() const;
    const TDvkSEPCol& GetItems(int Index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TDvkSEPCol> FItems;
};

// A section's page settings; a negative stored page size, margin, page code or gutter defers to
// MasterSEP.
class TDvkSEP {
public:
    // AMasterSEP: the section it falls back to (nil for the master); ADOP: the document options.
    // Both are not owned and outlive the section.
    TDvkSEP(TDvkSEP* AMasterSEP, TDvkDOP* ADOP);
    TDvkSEP(const TDvkSEP&) = delete;
    TDvkSEP& operator=(const TDvkSEP&) = delete;

    void Clear();

    double PageWidth() const;
    double PageHeight() const;
    double MargLeft() const;
    double MargTop() const;
    double MargRight() const;
    double MargBottom() const;
    double MargHeader() const;
    double MargFooter() const;
    double Gutter() const;
    int32_t PageCode() const;
    // Built from resolved values: a page 612 wide with left and right margins of 72 gives 468.
    double ClientWidth() const { return PageWidth() - MargLeft() - MargRight(); }
    double ClientHeight() const { return PageHeight() - MargTop() - MargBottom(); }
    // Uses the stored top margin and header distance, with no master fallback and no web layout.
    double HeightHeader() const { return FMargTop - FMargHeader; }
    double HeightFooter() const { return FMargBottom - FMargFooter; }
    // The stored size, which stays -1 while the section still inherits it.
    double StoredPageWidth() const { return FPageWidth; }
    double StoredPageHeight() const { return FPageHeight; }
    double MargWeb() const { return FMargWeb; }

    // A negative value makes the getter fall back to the master again.
    void SetPageWidth(double AWidth) { FPageWidth = AWidth; }
    void SetPageHeight(double AHeight) { FPageHeight = AHeight; }
    void SetMargLeft(double v) { FMargLeft = v; }
    void SetMargTop(double v) { FMargTop = v; }
    void SetMargRight(double v) { FMargRight = v; }
    void SetMargBottom(double v) { FMargBottom = v; }
    void SetMargHeader(double v) { FMargHeader = v; }
    void SetMargFooter(double v) { FMargFooter = v; }
    void SetMargWeb(double v) { FMargWeb = v; }
    void SetGutter(double v) { FGutter = v; }
    void SetPageCode(int32_t v) { FPageCode = v; }

    TDvkSEPType Type_() const { return FType; }
    void SetType(TDvkSEPType v) { FType = v; }
    bool TitlePg() const { return FTitlePg; }
    void SetTitlePg(bool v) { FTitlePg = v; }
    bool BiDi() const { return FBiDi; }
    void SetBiDi(bool v) { FBiDi = v; }

    // Compares the stored sizes, not the resolved ones.
    bool Landscape() const { return FPageHeight < FPageWidth; }
    void SetLandscape(bool Value);
    void ZeroMargs();
    void AddCols(int ACount, double ASpace);
    void ClearCols() { FCols.Clear(); }
    // Offsets are recomputed only through Add or Assign, not by edits made through this reference.
    TDvkSEPCols& Cols() { return FCols; }
    const TDvkSEPCols& Cols() const { return FCols; }
    void CheckValues();

    void Assign(const TDvkSEP& ASEP);
    std::unique_ptr<TDvkSEP> Clone() const;
    bool Equal(const TDvkSEP& ASEP) const;

    TDvkSEP* MasterSEP() const { return FMasterSEP; }
    TDvkDOP* DOP() const { return FDOP; }

private:
    bool WebLayout() const;
    // Returns own when it is 0 or more or when there is no master; otherwise returns the master's
    // stored field named by the member pointer.
    double OwnOrMaster(double own, double TDvkSEP::*field) const;

    TDvkSEP* FMasterSEP; // not owned
    TDvkDOP* FDOP;       // not owned
    TDvkSEPType FType = TDvkSEPType::astUndefined;
    int32_t FPageCode = 0;
    // -1 marks an unset size or margin that the getters take from the master.
    double FPageWidth = -1.0;
    double FPageHeight = -1.0;
    TDvkSEPCols FCols;
    double FMargLeft = -1.0;
    double FMargTop = -1.0;
    double FMargRight = -1.0;
    double FMargBottom = -1.0;
    // Header, footer, page code and gutter start at 0, which already counts as set.
    double FMargHeader = 0;
    double FMargFooter = 0;
    // One margin used for all four sides in web layout; Clear resets it to 18.
    double FMargWeb = 18.0;
    double FGutter = 0;
    bool FTitlePg = false;
    bool FBiDi = false;
};
