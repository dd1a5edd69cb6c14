// The asset registry's tables: sprites, sounds and fonts, each found by index
// number (the game names some assets by number) and by name. The tables hold
// what the asset code made at start-up; nothing here loads or draws.
// A missing asset is reported once through the debug log, never fatally.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// T must have a `name` member.
template <class T>
class AssetTable {
public:
    // Appends and returns the new index.
    int add(T asset) {
        assets_.emplace_back(std::move(asset));
        return size() - 1;
    }
    // Puts an asset at a given index number, growing the table as needed.
    void set(int index, T asset) {
        if (index < 0) return;
        if (index >= size()) assets_.resize(std::size_t(index) + 1);
        assets_[std::size_t(index)] = std::move(asset);
    }
    // nullptr for an index that holds nothing.
    const T* get(int index) const {
        if (index < 0 || index >= size()) return nullptr;
        const auto& slot = assets_[std::size_t(index)];
        return slot ? &*slot : nullptr;
    }
    T* get(int index) { return const_cast<T*>(std::as_const(*this).get(index)); }
    int find(std::string_view name) const {  // -1 when missing
        for (int i = 0; i < size(); ++i)
            if (const T* a = get(i); a && a->name == name) return i;
        return -1;
    }
    int size() const { return static_cast<int>(assets_.size()); }

private:
    std::vector<std::optional<T>> assets_;
};

// Logs "missing <what> <which>" the first time that pair is reported; later
// reports of it are quiet. `what` is "sprite", "sound" or "font".
void report_missing_asset(std::string_view what, std::string_view which);
void report_missing_asset(std::string_view what, int index);
// Forgets what was reported (tests).
void reset_missing_asset_reports();

}  // namespace engine
