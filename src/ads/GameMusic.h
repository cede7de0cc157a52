// The background music as the ad services need it: paused while a video plays, given back
// after it. Both do nothing when the scene has no music player.
#pragma once

/// Resumes the scene's background music, if it has a player.
void ResumeBackgroundMusic();
/// Pauses the scene's background music, if it has a player.
void PauseBackgroundMusic();
