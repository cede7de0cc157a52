// What the app start asks of the version run: check the version file and run the data
// migrations it calls for, synchronously, at its place in the start. The version run
// implements it; until it exists the locator's stand-in answers.
#pragma once

class VersionUpdate {
  public:
    virtual ~VersionUpdate() = default;
    /// Checks the version file and migrates the stored data when it calls for it.
    virtual void InitAndExecute() = 0;
};
