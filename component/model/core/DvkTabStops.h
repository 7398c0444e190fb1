// Tab stops of a paragraph.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "component/model/core/DvkPropObjects.h"

enum class TDvkTabStopAlignment : uint8_t {
    atsaClear = 0,
    atsaLeft = 1,
    atsaCenter = 2,
    atsaRight = 3,
    atsaDecimal = 4,
    atsaNum = 5,
};

enum class TDvkTabStopLeader : uint8_t {
    atslNone = 0,
    atslDot = 1,
    atslHyphen = 2,
    atslUnderscore = 3,
    atslHeavy = 4,
    atslMiddleDot = 5,
};

class TDvkTabStops;

class TDvkTabStop {
public:
    // AParent: the list that owns the stop (nil for a stand-alone stop); kept valid by that list.
    explicit TDvkTabStop(TDvkTabStops* AParent = nullptr) : fParent(AParent) {}

    // Position, alignment and leader.
    void Assign(const TDvkTabStop& ATab);
    // Positions within 0.1 point, equal alignment and leader.
    bool Equal(const TDvkTabStop& ATab) const;

    TDvkTabStops* Parent() const { return fParent; }
    double Position() const { return fPosition; }
    void SetPosition(double AValue) { fPosition = AValue; }
    TDvkTabStopAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TDvkTabStopAlignment AValue) { fAlignment = AValue; }
    TDvkTabStopLeader Leader() const { return fLeader; }
    void SetLeader(TDvkTabStopLeader AValue) { fLeader = AValue; }

private:
    TDvkTabStops* fParent;
    double fPosition = 0;
    TDvkTabStopAlignment fAlignment = TDvkTabStopAlignment::atsaLeft;
    TDvkTabStopLeader fLeader = TDvkTabStopLeader::atslNone;
};

class TDvkTabStops : public TDvkDocPropOwnedObj {
public:
    std::unique_ptr<TDvkDocPropOwnedObj> CreateSame() const override;
    // Clears, then adds each stop of the other list by position (sorting), with its alignment
    // and leader.
    void Assign(const TDvkDocPropOwnedObj* AOwnedObj) override;
    // Never equal to anything.
    bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const override;

    // Appends a stop and sorts.
    TDvkTabStop* Add(double APosition, TDvkTabStopAlignment AAlignment, TDvkTabStopLeader ALeader);
    // Appends a copy without sorting.
    TDvkTabStop* Add(const TDvkTabStop& ATab);
    // A left stop without leader at each position, sorting after each.
    void Add(std::span<const double> APositions);
    void Add(std::initializer_list<double> APositions) {
        Add(std::span<const double>(APositions.begin(), APositions.size()));
    }
    void Assign(const TDvkTabStops& ATabStops);
    // Ascending by position; positions within 0.1 point count as equal (stable among them).
    void Sort();
    // Index of the first stop within 0.1 point of APosition, or -1.
    int32_t Find(double APosition) const;
    // A new default stop at AIndex (0..Count).
    TDvkTabStop* Insert(int32_t AIndex);
    void Delete(int32_t AIndex);
    void Clear() { fItems.clear(); }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // Raises "List index out of bounds (%d)".
    TDvkTabStop* GetItems(int32_t AIndex) const;
    TDvkTabStop* Last() const { return fItems.empty() ? nullptr : fItems.back().get(); }

private:
    std::vector<std::unique_ptr<TDvkTabStop>> fItems;
};
