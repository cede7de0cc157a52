#include "online/OrvFireBaseManager.h"

#include "platform/log.h"

void OrvFireBaseManager::LogScreen(const std::string& name) { platform::Log::Debug("LogScreen: " + name); }
