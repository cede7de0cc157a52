// Where the data folder lasts. On the desktop it is a folder on the disk and every write is
// kept once it returns. In the browser the folder lives in the page's memory over the
// browser's lasting storage (IndexedDB): OpenDataFolder loads what an earlier visit kept before
// anything reads the folder, and every write asks Persist to copy what changed back, one copy
// at a time (a write during a copy is carried by the next), so a tab closed after a write was
// kept loses nothing. Private browsing (no lasting storage) or a full quota are reported by
// State, and the game plays on from memory.
#pragma once

#include <string>

namespace platform {

/// What the device keeps of the data folder.
enum class StorageState {
    Kept,     ///< every write lasts (on the disk, or in the browser's lasting storage)
    NotKept,  ///< the browser keeps nothing past the tab (private browsing, storage refused)
    Full,     ///< the browser's storage is full: writes since then last only until the tab closes
};

class Storage {
  public:
    /// Brings dir's kept files in before anything reads the folder (the browser: mounts its
    /// lasting storage at dir and waits for the load); nothing on the desktop.
    static void OpenDataFolder(const std::string& dir);
    /// Copies what changed in the data folder to lasting storage soon, never waiting (the
    /// browser); nothing on the desktop, where a write is on the disk when it returns.
    static void Persist();
    /// Waits until every change asked to persist so far has been copied or has failed (the
    /// end of a run in the browser); nothing on the desktop.
    static void Flush();
    /// What the device keeps of the data folder so far.
    static StorageState State();
    /// The journal the stored settings keep ("wal" on a disk; "truncate" in the browser,
    /// whose storage copies whole files: a commit then changes the store's file and leaves an
    /// empty journal, instead of a write-ahead log that grows with every write).
    static const char* SettingsJournalMode();
};

}  // namespace platform
