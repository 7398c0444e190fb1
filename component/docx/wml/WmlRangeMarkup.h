// Range markup between runs and blocks (bookmarks, move ranges, comment ranges, custom XML change
// ranges), proofing marks and editing permissions.
#pragma once

#include "component/docx/wml/WmlLeaf.h"

// w:bookmarkStart. The column range of a bookmark in a table is -1 when absent.
class TCT_Bookmark final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FName;
    int32_t FId = 0;
    int32_t FColFirst = -1;
    int32_t FColLast = -1;
    const xpg::TClass& Table() const override;
};

// w:bookmarkEnd, the move range ends and the comment range marks.
class TCT_MarkupRange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_DisplacedByCustomXml FDisplacedByCustomXml = TST_DisplacedByCustomXml::stdbcxUnset;
    int32_t FId = 0;
    const xpg::TClass& Table() const override;
};

// w:moveFromRangeStart and w:moveToRangeStart.
class TCT_MoveBookmark final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FId = 0;
    TXpgText FAuthor;
    TXpgDateTime FDate = 0;
    TXpgText FName;
    const xpg::TClass& Table() const override;
};

// One object per kind, made on first sight; a name it does not know answers none.
class TEG_RangeMarkupElements final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_Bookmark> FBookmarkStart;
    std::unique_ptr<TCT_MarkupRange> FBookmarkEnd;
    std::unique_ptr<TCT_MoveBookmark> FMoveFromRangeStart;
    std::unique_ptr<TCT_MarkupRange> FMoveFromRangeEnd;
    std::unique_ptr<TCT_MoveBookmark> FMoveToRangeStart;
    std::unique_ptr<TCT_MarkupRange> FMoveToRangeEnd;
    std::unique_ptr<TCT_MarkupRange> FCommentRangeStart;
    std::unique_ptr<TCT_MarkupRange> FCommentRangeEnd;
    std::unique_ptr<TCT_TrackChange> FCustomXmlInsRangeStart;
    std::unique_ptr<TCT_Markup> FCustomXmlInsRangeEnd;
    std::unique_ptr<TCT_TrackChange> FCustomXmlDelRangeStart;
    std::unique_ptr<TCT_Markup> FCustomXmlDelRangeEnd;
    std::unique_ptr<TCT_TrackChange> FCustomXmlMoveFromRangeStart;
    std::unique_ptr<TCT_Markup> FCustomXmlMoveFromRangeEnd;
    std::unique_ptr<TCT_TrackChange> FCustomXmlMoveToRangeStart;
    std::unique_ptr<TCT_Markup> FCustomXmlMoveToRangeEnd;
    // The group holds a bookmark start or a comment range start (an opening mark).
    bool IsBegin() const { return FBookmarkStart != nullptr || FCommentRangeStart != nullptr; }
    const xpg::TClass& Table() const override;
};

using TCT_ProofErrXpgList = TXpgList<TCT_ProofErr>;

// w:permStart; the permission id is a string, the column range -1 when absent.
class TCT_PermStart final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FId;
    TST_EdGrp FEdGrp = TST_EdGrp::stegUnset;
    TXpgText FEd;
    int32_t FColFirst = -1;
    int32_t FColLast = -1;
    const xpg::TClass& Table() const override;
};
using TCT_PermStartXpgList = TXpgList<TCT_PermStart>;

// w:permEnd.
class TCT_Perm final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FId;
    TST_DisplacedByCustomXml FDisplacedByCustomXml = TST_DisplacedByCustomXml::stdbcxUnset;
    const xpg::TClass& Table() const override;
};
using TCT_PermXpgList = TXpgList<TCT_Perm>;
