/*
 * Having no current platform services counts as offline, and Current() is not called then.
 */
#include "ads/AdsNetwork.h"

#include "platform/services.h"

bool AdsNetworkReachable() {
    return platform::Services::HasCurrent() && !platform::Services::Current().offline();
}
