/*
 * Appends kinds to a table and never removes them, so a kind's number stays its index.
 */
#include "engine/kinds.h"

namespace engine {

KindId Kinds::add(std::string name, KindFactory make, OwnHandlers own) {
    kinds_.push_back({std::move(name), std::move(make), own});
    return static_cast<KindId>(kinds_.size()) - 1;
}

const KindInfo* Kinds::info(KindId kind) const {
    if (kind < 0 || kind >= size()) return nullptr;
    // Points into the vector: a later add may reallocate and leave it dangling.
    return &kinds_[static_cast<size_t>(kind)];
}

KindId Kinds::find(std::string_view name) const {
    for (size_t i = 0; i < kinds_.size(); ++i) {
        // With duplicate names, the earliest added wins.
        if (kinds_[i].name == name) return static_cast<KindId>(i);
    }
    return no_kind;
}

Kinds& kinds() {
    static Kinds table;
    return table;
}

}  // namespace engine
