// The data folder in the browser (see storage.h): emscripten's IDBFS mounted at the folder
// keeps its files in the page's IndexedDB. The page's side lives in Module.hdStorage: the load
// at start, one copy to IndexedDB at a time with a second one asked for while it runs, the
// waiters of a flush, and the state the game reads (0 kept, 1 not kept, 2 full).
#include <emscripten/emscripten.h>

#include "platform/log.h"
#include "platform/storage.h"

// Mounts the browser's lasting storage at dir and loads it; returns the state (the game waits).
EM_JS(int, hd_storage_open, (const char* dir), {
    return Asyncify.handleSleep(function(wakeUp) {
        var path = UTF8ToString(dir);
        var isFull = function(err) {
            return !!err && (err.name == "QuotaExceededError" ||
                             String(err).toLowerCase().indexOf("quota") >= 0);
        };
        var s = {
            path : path,
            mounted : false,
            busy : false,
            again : false,
            waiters : [],
            state : 0,
            failSync : null
        };
        Module.hdStorage = s;
        // This emscripten's IDBFS never calls back when a copy's transaction fails (a full
        // quota aborts it): every transaction of its database reports a failure to the copy
        // under way, which ends at the first of that report or IDBFS's own answer.
        var getDB = IDBFS.getDB;
        IDBFS.getDB = function(name, callback) {
            getDB(
                name, function(err, db) {
                    if (db && !db.hdWatched) {
                        db.hdWatched = true;
                        var transaction = db.transaction.bind(db);
                        db.transaction = function(stores, mode) {
                            var tx = transaction(stores, mode);
                            var failed = function() {
                                if (s.failSync) s.failSync(tx.error || "the copy was aborted");
                            };
                            tx.addEventListener("abort", failed);
                            tx.addEventListener("error", failed);
                            return tx;
                        };
                    }
                    callback(err, db);
                });
        };
        // The folder's own kind of mount: IDBFS, except that a file's fsync asks for a copy
        // and goes on at once (emscripten's would hold the game until IndexedDB answers, on
        // every stored setting, and for ever when the copy fails).
        var kept = Object.assign({}, IDBFS);
        kept.syncfs = function(mount, populate, callback) {
            s.persist();
            callback(null);
        };
        var sync = function(populate, done) {
            var ended = false;
            var end = function(err) {
                if (ended) return;
                ended = true;
                s.failSync = null;
                done(err);
            };
            s.failSync = end;
            IDBFS.syncfs(s.mount, populate, end);
        };
        var settle = function() {
            if (s.busy || s.again) return;
            var waiters = s.waiters;
            s.waiters = [];
            waiters.forEach(function(w) { w(); });
        };
        s.persist = function() {
            if (!s.mounted) return;
            if (s.busy) {
                s.again = true;
                return;
            }
            s.busy = true;
            sync(
                false, function(err) {
                    s.busy = false;
                    if (err) {
                        // A full quota is the player's to hear of; anything else is tried again
                        // with the next write (a file that went between the listing and the copy).
                        if (isFull(err)) s.state = 2;
                        console.log("Storage: could not keep the data folder: " + err);
                    } else {
                        s.state = 0;
                    }
                    if (s.again) {
                        s.again = false;
                        s.persist();
                    }
                    settle();
                });
        };
        s.flush = function(done) {
            s.waiters.push(done);
            settle();
        };
        // What is left when the page goes away (a write the game does not announce, such as a
        // deleted file) is copied as it goes to the background.
        document.addEventListener(
            "visibilitychange", function() {
                if (document.visibilityState == "hidden") s.persist();
            });
        window.addEventListener(
            "pagehide", function() { s.persist(); });
        // A browser that offers it keeps this page's storage even when space runs short.
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().then(
                function(granted) {
                    console.log("Storage: lasting storage " +
                                (granted ? "granted" : "not granted"));
                },
                function(){});
        }
        var inMemory = function(err, state) {
            console.log("Storage: the data folder lives in memory only: " + err);
            try {
                FS.unmount(path);
            } catch (e) {
            }
            FS.mkdirTree(path);
            s.state = state;
            wakeUp(state);
        };
        try {
            FS.mkdirTree(path);
            s.mount = FS.mount(kept, {}, path).mount;
        } catch (e) {
            inMemory(e, 1);
            return;
        }
        sync(
            true, function(err) {
                if (err) {
                    inMemory(err, isFull(err) ? 2 : 1);
                    return;
                }
                s.mounted = true;
                wakeUp(0);
            });
    });
});

// Waits until every copy asked for so far has ended.
EM_JS(void, hd_storage_flush, (), {
    return Asyncify.handleSleep(function(wakeUp) {
        if (!Module.hdStorage) {
            wakeUp();
            return;
        }
        Module.hdStorage.flush(function() { wakeUp(); });
    });
});

EM_JS(void, hd_storage_persist, (), {
    if (Module.hdStorage) Module.hdStorage.persist();
});

EM_JS(int, hd_storage_state, (), { return Module.hdStorage ? Module.hdStorage.state : 0; });

namespace platform {

void Storage::OpenDataFolder(const std::string& dir) {
    std::string folder = dir;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (hd_storage_open(folder.c_str()) != 0)
        Log::Debug("Storage: " + folder + " is not kept past this page");
}

void Storage::Persist() {
    hd_storage_persist();
}

void Storage::Flush() {
    hd_storage_flush();
}

StorageState Storage::State() {
    switch (hd_storage_state()) {
        case 1:
            return StorageState::NotKept;
        case 2:
            return StorageState::Full;
        default:
            return StorageState::Kept;
    }
}

const char* Storage::SettingsJournalMode() {
    return "truncate";
}

}  // namespace platform
