// A stack of property-bag copies (the HTML reader keeps inherited formatting on it).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Bag is a property bag over a master; Master is its accessor of that master (e.g. &TDvkCHPX::CHP).
template <class Bag, auto Master> class TDvkBagStack {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // Pushes a new bag over the same master holding a copy of ABag.
    void Push(const Bag& ABag) {
        auto copy = std::make_unique<Bag>((ABag.*Master)());
        copy->Assign(&ABag, nullptr);
        fItems.push_back(std::move(copy));
    }
    // Copies the top bag into ABag (replacing its items) and frees it; false when empty.
    bool Pop(Bag& ABag) {
        if (fItems.empty()) return false;
        std::unique_ptr<Bag> top = std::move(fItems.back());
        fItems.pop_back();
        ABag.Assign(top.get(), nullptr);
        return true;
    }
    Bag* Peek() const { return fItems.empty() ? nullptr : fItems.back().get(); }

private:
    std::vector<std::unique_ptr<Bag>> fItems;
};
