// Text and JSON files in the app's data folder: write a text or a record, read it back, test
// for and delete a file, and tell whether a text is JSON. Reads never throw: a failure is
// logged and reads as the empty text (a folder, a FIFO or a device in place of the file, or a file
// longer than kMaxFileBytes, included). Writes replace the file whole (see platform::ReplaceFile),
// so a crash leaves the old file or the new one. Records are the game's own (OrvData,
// OrvAppConfigurationData): anything with ToJson() and a static FromJsonText(text).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class SaveLoadControl {
  public:
    /// The data folder followed by "/".
    std::string defaultPath;
    /// Largest file a read accepts, bytes; a longer one reads as the empty text.
    static constexpr size_t kMaxFileBytes = 16 << 20;

    SaveLoadControl() { Initialize(); }

    /// Recomputes defaultPath from the current data folder.
    void Initialize();

    /// Whether the data folder holds fileName.
    static bool IsFileExist(const std::string& fileName);
    /// Deletes fileName from the data folder when it is there.
    static void DeleteFile(const std::string& fileName);

    /// Writes data to defaultPath + name; false (and a log line) on failure.
    bool saveJsonDirectly(const std::string& data, const std::string& name);
    /// Writes contents (UTF-8) to path; false (and a log line) on failure.
    bool saveFile(const std::string& contents, const std::string& path);
    /// Writes value as JSON to defaultPath + name.
    template <class T>
    bool saveObject(const T& value, const std::string& name) {
        return saveObject(value, name, false);
    }
    /// Writes value as JSON to path (isPath) or to defaultPath + path.
    template <class T>
    bool saveObject(const T& value, const std::string& path, bool isPath) {
        return saveFile(value.ToJson().dump(), isPath ? path : defaultPath + path);
    }
    /// Reads defaultPath + name as a T; none when it cannot be read.
    template <class T>
    std::optional<T> getObject(const std::string& name) {
        return getObject<T>(name, false);
    }
    /// Reads path (isPath) or defaultPath + path as a T; none when it cannot be read.
    template <class T>
    std::optional<T> getObject(const std::string& path, bool isPath) {
        return T::FromJsonText(loadFile(isPath ? path : defaultPath + path));
    }

    /// The whole text of the file at path; "" (and a log line) when it cannot be read.
    std::string loadFile(const std::string& path);
    /// The whole text of defaultPath + fileName; "" (and a log line) when it cannot be read.
    std::string LoadJsonFromDocumentDirectory(const std::string& fileName);

    /// True when the text starts with "{" and ends with "}", or starts with "[" and ends with
    /// "]", and parses as JSON; a parse failure is written to standard output.
    static bool IsValidJson(const std::string& strInput);
};
