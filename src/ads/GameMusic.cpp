#include "ads/GameMusic.h"

// The scene's music player arrives with the settings corner; until then no scene has one.
void ResumeBackgroundMusic() {}
void PauseBackgroundMusic() {}
