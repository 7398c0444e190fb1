// The heap as the arenas of a binding document see it: every block they take is spent from the budget of
// the load that parses the part (when one is set), so the tree of a part counts against its load; blocks
// of a large page or more are mapped in large pages (XpgLargePages.h), so a big tree is touched in few
// page faults.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <unordered_map>

#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgLargePages.h"

namespace xpg {

class TBudgetResource : public std::pmr::memory_resource {
public:
    // The budget the blocks are spent from (not owned; it outlives the blocks taken); nil spends nothing.
    void SetBudget(TLoadBudget* ABudget) { FBudget = ABudget; }

private:
    void* do_allocate(size_t ABytes, size_t AAlignment) override {
        if (FBudget) FBudget->Spend(ABytes);
        if (ABytes >= kXpgLargePage && AAlignment <= kXpgLargePage) {
            size_t mapped = 0;
            if (char* data = XpgMapLarge(ABytes, mapped)) {
                FMapped.emplace(data, mapped);
                return data;
            }
        }
        return std::pmr::new_delete_resource()->allocate(ABytes, AAlignment);
    }
    void do_deallocate(void* AMemory, size_t ABytes, size_t AAlignment) override {
        if (const auto mapped = FMapped.find(AMemory); mapped != FMapped.end()) {
            XpgUnmapLarge(AMemory, mapped->second);
            FMapped.erase(mapped);
            return;
        }
        std::pmr::new_delete_resource()->deallocate(AMemory, ABytes, AAlignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& AOther) const noexcept override {
        return this == &AOther;
    }

    TLoadBudget* FBudget = nullptr;
    std::unordered_map<void*, size_t> FMapped; // the blocks that are mappings: their mapped sizes
};

} // namespace xpg
