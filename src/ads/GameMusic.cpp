#include "ads/GameMusic.h"

#include "screens/sound/BackgroundMusic.h"

// Through the scene's music player, when it has one; it follows the music switch itself.
void ResumeBackgroundMusic() {
    if (BackgroundMusic* music = BackgroundMusic::InstanceIfAny()) music->ResumeBGMusic();
}

void PauseBackgroundMusic() {
    if (BackgroundMusic* music = BackgroundMusic::InstanceIfAny()) music->PauseBGMusic();
}
