// Whether the device reports a network, as the ad services ask it.
#pragma once

/// True unless the run is offline.
bool AdsNetworkReachable();
