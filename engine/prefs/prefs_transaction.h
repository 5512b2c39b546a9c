#pragma once

#include "engine/prefs/player_prefs.h"

namespace engine {

// The writes one player action makes to PlayerPrefs' store, stored all
// together or not at all: a group begun when this is made and ended by
// Commit, or when this goes out of scope. One made while another is open
// joins it, and the outermost commits for both.
//
//     PrefsTransaction purchase;
//     data.SetCoin(coins - price);
//     ShopItems::SetOwned(id);
//     if (!purchase.Commit()) return;  // nothing was stored; show nothing as bought
class PrefsTransaction {
public:
    PrefsTransaction() { PlayerPrefs::BeginGroup(); }
    ~PrefsTransaction() { Commit(); }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Ends the group, once: true when its writes are stored (a joined one:
    // when none has failed yet). After a false the store holds what it held
    // before the group, and PlayerPrefs' not-stored handler has run.
    bool Commit() {
        if (!open_) return stored_;
        open_ = false;
        stored_ = PlayerPrefs::EndGroup();
        return stored_;
    }

private:
    bool open_ = true;
    bool stored_ = false;
};

}  // namespace engine
