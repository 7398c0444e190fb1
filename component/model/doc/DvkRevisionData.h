// Tracked-change data carried by runs (insertions, deletions, moves) and by character and
// paragraph bags (formatting changes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "component/common/UString.h"
#include "component/model/core/DvkPropObjects.h"
#include "component/model/doc/DvkDateTime.h"

class TDvkCHP;
class TDvkCHPX;
class TDvkPAP;
class TDvkPAPX;

enum class TDvkRevisionType : uint8_t {
    artUnknown = 0,
    artInsert = 1,
    artDelete = 2,
    artMoveFrom = 3, // text moved away: kept in the model, counts no words
    artMoveTo = 4,
    artFormatCHPX = 5,
    artFormatPAPX = 6,
};

// True for the kinds whose text a reader no longer sees (deleted or moved away).
inline bool IsRemovedRevision(TDvkRevisionType type) {
    return type == TDvkRevisionType::artDelete || type == TDvkRevisionType::artMoveFrom;
}

class TDvkRevisionData : public TDvkDocPropOwnedObj {
public:
    using TDeletedEvent = std::function<void(TDvkRevisionData* sender)>;

    TDvkRevisionData();
    ~TDvkRevisionData() override; // fires OnDeleted with this data as sender

    int32_t Id() const { return FId; }
    void SetId(int32_t v) { FId = v; }
    const UString& Name() const { return FName; }
    void SetName(const UString& v) { FName = v; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v) { FDate = v; }
    const UString& Author() const { return FAuthor; }
    void SetAuthor(const UString& v) { FAuthor = v; }
    TDvkRevisionType RevType() const { return FRevType; }
    void SetRevType(TDvkRevisionType v) { FRevType = v; }
    // The object the data belongs to (a bag or a run); not owned.
    void* Object() const { return FObject; }
    void SetObject(void* v) { FObject = v; }
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t v) { FColor = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    const TDeletedEvent& OnDeleted() const { return FDelEvent; }
    void SetOnDeleted(TDeletedEvent ev) { FDelEvent = std::move(ev); }

    // Copies id, date, author, type, object, colour, enabled flag and the deletion event (not the name).
    virtual void AssignRevision(const TDvkRevisionData& src);
    std::unique_ptr<TDvkRevisionData> Clone() const;

    // Only marks made in this session (id -1) that are equal may be joined.
    bool CanCombine(const TDvkRevisionData& other) const;
    // Both made in this session (id -1) with the same type and author.
    bool SameSession(const TDvkRevisionData& other) const;

    // TDvkDocPropOwnedObj
    std::unique_ptr<TDvkDocPropOwnedObj> CreateSame() const override;
    void Assign(const TDvkDocPropOwnedObj* AOwnedObj) override;
    // Revision data with the same id, type and author.
    bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const override;

protected:
    virtual std::unique_ptr<TDvkRevisionData> NewSame() const;

private:
    int32_t FId = 0;
    UString FName;
    TDateTime FDate = 0;
    UString FAuthor;
    TDvkRevisionType FRevType = TDvkRevisionType::artUnknown;
    void* FObject = nullptr;
    uint32_t FColor = 0;
    bool FEnabled = true;
    TDeletedEvent FDelEvent;
};

// A character formatting change; keeps the former formatting.
class TDvkRevisionDataCHPX : public TDvkRevisionData {
public:
    TDvkRevisionDataCHPX();
    ~TDvkRevisionDataCHPX() override;

    // Creates the former-formatting bag over AMasterCHP when missing; returns it.
    TDvkCHPX* AddCHPX(TDvkCHP* AMasterCHP);
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    // Scratch bag of writers; not owned.
    TDvkCHPX* TempCHPX() const { return FTempCHPX; }
    void SetTempCHPX(TDvkCHPX* v) { FTempCHPX = v; }

    void AssignRevision(const TDvkRevisionData& src) override;
    // The base test, and both former bags absent or both present and equal.
    bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const override;
    bool ComparedInBags() const override { return true; }
    TDvkRevisionDataCHPX* AsRevisionCHPX() override { return this; }

protected:
    std::unique_ptr<TDvkRevisionData> NewSame() const override;

private:
    std::unique_ptr<TDvkCHPX> FCHPX;
    TDvkCHPX* FTempCHPX = nullptr;
};

// A paragraph formatting change; keeps the former formatting.
class TDvkRevisionDataPAPX : public TDvkRevisionData {
public:
    TDvkRevisionDataPAPX();
    ~TDvkRevisionDataPAPX() override;

    TDvkPAPX* AddPAPX(TDvkPAP* AMasterPAP);
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkPAPX* TempPAPX() const { return FTempPAPX; }
    void SetTempPAPX(TDvkPAPX* v) { FTempPAPX = v; }

    void AssignRevision(const TDvkRevisionData& src) override;
    TDvkRevisionDataPAPX* AsRevisionPAPX() override { return this; }

protected:
    std::unique_ptr<TDvkRevisionData> NewSame() const override;

private:
    std::unique_ptr<TDvkPAPX> FPAPX;
    TDvkPAPX* FTempPAPX = nullptr;
};
