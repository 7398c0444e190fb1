// The heap as the arenas of a binding document see it: every block they take is spent from the budget of
// the load that parses the part (when one is set), so the tree of a part counts against its load.
#pragma once

#include <cstddef>
#include <memory_resource>

#include "component/common/LoadBudget.h"

namespace xpg {

class TBudgetResource : public std::pmr::memory_resource {
public:
    // The budget the blocks are spent from (not owned; it outlives the blocks taken); nil spends nothing.
    void SetBudget(TLoadBudget* ABudget) { FBudget = ABudget; }

private:
    void* do_allocate(size_t ABytes, size_t AAlignment) override {
        if (FBudget) FBudget->Spend(ABytes);
        return std::pmr::new_delete_resource()->allocate(ABytes, AAlignment);
    }
    void do_deallocate(void* AMemory, size_t ABytes, size_t AAlignment) override {
        std::pmr::new_delete_resource()->deallocate(AMemory, ABytes, AAlignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& AOther) const noexcept override { return this == &AOther; }

    TLoadBudget* FBudget = nullptr;
};

} // namespace xpg
