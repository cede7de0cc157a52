/*
 * Unpacks the account into the client's push call and hands over the callback, which the client
 * then answers.
 */
#include "online/ServerPush.h"

#include "platform/log.h"

void ServerPush::ValidateTokenAndPushData(const SocialAccount& account, const OrvData& data,
                                          std::function<void(bool)> onComplete) {
    OrvServerParsingService* client = client_.get();
    // The weak handle is empty once the client is destroyed; the caller still gets its answer.
    if (!client) {
        platform::Log::Debug("ServerPush: the game server client is gone; nothing pushed");
        if (onComplete) onComplete(false);
        return;
    }
    client->ValidateTokenAndPushData(account.userId, account.name, account.email,
                                     account.signinMethod, data, std::move(onComplete));
}
