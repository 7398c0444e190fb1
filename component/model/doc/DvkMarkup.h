// Range objects that mark text: bookmarks, comments and editing permissions. Their marker runs
// own them; the document tables only index them and forget an object when it is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component/common/UString.h"
#include "component/model/doc/DvkDateTime.h"
#include "component/model/doc/DvkFieldSelection.h"
#include "component/model/doc/DvkLinkedObject.h"

class TDvkMarkup : public TDvkLinkedObject {
public:
    explicit TDvkMarkup(std::unique_ptr<TDvkFieldSelection> ASelection);
    ~TDvkMarkup() override;

    UString GetPlainText() const;
    void SetPlainText(const UString& AText);
    bool IsRange() const;
    TDvkFieldSelection* Selection() const { return FSelection.get(); }
    void SetSelection(std::unique_ptr<TDvkFieldSelection> ASelection);

    int32_t FTempId = 0;

private:
    std::unique_ptr<TDvkFieldSelection> FSelection;
};

class TDvkComments;

class TDvkComment : public TDvkMarkup {
public:
    explicit TDvkComment(std::unique_ptr<TDvkFieldSelection> ASelection);
    ~TDvkComment() override; // leaves its comment list

    // The lines as one text (joined by CR LF); setting splits at line ends.
    UString Text() const;
    void SetText(const UString& AText);

    std::vector<UString> FText;
    UString FAuthor;
    UString FInitials;
    TDateTime FDateTime;

private:
    friend class TDvkComments;
    TDvkComments* FOwner = nullptr; // the list that indexes it; cleared when the list goes
};

class TDvkComments {
public:
    TDvkComments() = default;
    TDvkComments(const TDvkComments&) = delete;
    TDvkComments& operator=(const TDvkComments&) = delete;
    // Frees the comments that no run owns; run-owned ones just forget the list.
    ~TDvkComments();

    void Add(TDvkComment* AComment);
    TDvkComment* GetItems(int Index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear();
    void Remove(TDvkComment* AComment);

private:
    std::vector<TDvkComment*> FItems; // owned only while no run owns them (OwnerRun)
};

class TDvkBookmarks;

class TDvkBookmark : public TDvkMarkup {
public:
    TDvkBookmark(TDvkBookmarks* AOwner, std::unique_ptr<TDvkFieldSelection> ASelection);
    ~TDvkBookmark() override; // removes its own entry from the table

    TDvkBookmarks* Owner() const { return FOwner; }
    const UString& Name() const { return FName; }

    int32_t FFirstCol = -1;
    int32_t FLastCol = -1;

private:
    friend class TDvkBookmarks;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    TDvkBookmarks* FOwner; // the table; cleared when the table goes first
    UString FName;
    size_t FSlot = kNoSlot; // position of its entry in the table, kNoSlot when not indexed
};

class TDvkBookmarks {
public:
    TDvkBookmarks() = default;
    TDvkBookmarks(const TDvkBookmarks&) = delete;
    TDvkBookmarks& operator=(const TDvkBookmarks&) = delete;
    // Frees the bookmarks no run owns; run-owned ones just forget the table.
    ~TDvkBookmarks();

    // A new bookmark indexed under the lower-cased name (no duplicate check). The caller hands
    // it to its marker run, which owns it from then on (SetOwnerRun); a bookmark that no run
    // took is freed with the table.
    TDvkBookmark* Add(const UString& AName, std::unique_ptr<TDvkFieldSelection> ASelection);
    TDvkBookmark* Find(const UString& AName) const;
    TDvkBookmark* GetBookmarks(const UString& AName) const { return Find(AName); }
    TDvkBookmark* GetItems(int Index) const;
    int Count() const;
    // Forgets every entry; the bookmarks stay with their runs.
    void Clear();
    // Frees the bookmark under the name, taking it from its marker run first.
    bool Delete(const UString& AName);
    // Removes the first entry under the lower-cased name, freeing nothing.
    void Remove(const UString& AName);
    void CopyToList(std::vector<std::pair<UString, TDvkBookmark*>>& AList) const;
    void Reindex();

private:
    friend class TDvkBookmark;
    // Drops the bookmark's entry (its destruction calls this).
    void Forget(TDvkBookmark* ABookmark);
    void Unindex(TDvkBookmark* ABookmark);
    // Squeezes out the entries of forgotten bookmarks.
    void Compact() const;
    // Frees the bookmarks no run owns and detaches the others from the table.
    void ReleaseAll();

    struct Entry {
        UString Key;            // lower-cased name
        TDvkBookmark* Bookmark; // nil once forgotten
    };
    // Table order; forgotten entries stay as holes until the next compaction, so tearing down a
    // document with many bookmarks stays linear.
    mutable std::vector<Entry> FItems;
    mutable size_t FHoles = 0;
    std::unordered_map<UString, std::vector<TDvkBookmark*>> FIndex; // key -> bookmarks, table order
};

enum class TDvkPermEditGrp : uint8_t {
    apegNone = 0,
    apegEveryone = 1,
    apegAdministrators = 2,
    apegContributors = 3,
    apegEditors = 4,
    apegOwners = 5,
    apegCurrent = 6,
};

class TDvkPermissions;

class TDvkPermission : public TDvkMarkup {
public:
    TDvkPermission(TDvkPermissions* AOwner, std::unique_ptr<TDvkFieldSelection> ASelection);
    ~TDvkPermission() override; // leaves its list

    TDvkPermissions* Owner() const { return FOwner; }

    UString FId;
    UString FEditBy;
    TDvkPermEditGrp FEditGroup = TDvkPermEditGrp::apegNone;
    int32_t FFirstCol = -1;
    int32_t FLastCol = -1;

private:
    friend class TDvkPermissions;
    TDvkPermissions* FOwner;
};

class TDvkPermissions {
public:
    TDvkPermissions() = default;
    TDvkPermissions(const TDvkPermissions&) = delete;
    TDvkPermissions& operator=(const TDvkPermissions&) = delete;
    ~TDvkPermissions();

    TDvkPermission* Add(const UString& AId, std::unique_ptr<TDvkFieldSelection> ASelection);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TDvkPermission* GetItems(int Index) const;

private:
    friend class TDvkPermission;
    void Forget(TDvkPermission* APermission);
    std::vector<TDvkPermission*> FItems; // owned only while no run owns them (OwnerRun)
};
