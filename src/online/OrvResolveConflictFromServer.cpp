/*
 * Chooses between device and server progress by comparing gamePlayCounter alone; FindConflict
 * supplies the in-memory record and Decide holds the rule.
 */
#include "online/OrvResolveConflictFromServer.h"

#include "data/OrvGameData.h"

SERVERCONFLICTRESULTS OrvResolveConflictFromServer::FindConflict(
    const std::optional<OrvData>& serverData) const {
    return Decide(OrvGameData::Instance()->dataModel, serverData);
}

SERVERCONFLICTRESULTS OrvResolveConflictFromServer::Decide(const OrvData& local,
                                                           const std::optional<OrvData>& server) {
    if (!server) return SERVERCONFLICTRESULTS::LOCAL_DATA;
    // Strictly less: local 12 against server 12 keeps the device's copy, server 13 wins.
    if (local.gamePlayCounter < server->gamePlayCounter) return SERVERCONFLICTRESULTS::SERVER_DATA;
    return SERVERCONFLICTRESULTS::LOCAL_DATA;
}
