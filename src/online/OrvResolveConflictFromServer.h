// The sync's conflict rule: the copy with more games started wins; on a tie the device's copy
// stays. Only the play counter decides; coins, unlocks and records never do.
#pragma once

#include <optional>

#include "data/OrvData.h"

/// Which copy of the progress wins.
enum class SERVERCONFLICTRESULTS : int {
    LOCAL_DATA = 0,
    SERVER_DATA = 1,
    CONFLICT_LOCAL_SERVER = 2,  ///< for asking the player; the rule never answers it
};

class OrvResolveConflictFromServer {
  public:
    /// The decision against the player data store's in-memory record; LOCAL_DATA when
    /// serverData is absent.
    SERVERCONFLICTRESULTS FindConflict(const std::optional<OrvData>& serverData) const;
    /// The same rule between two records.
    static SERVERCONFLICTRESULTS Decide(const OrvData& local, const std::optional<OrvData>& server);
};
