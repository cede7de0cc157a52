/*
 * Reads and writes whole text files in the app's data folder, and reports a failed read or write
 * as an empty string or false plus a debug-log line. The static file calls look the folder up on
 * each use, while the instance calls put defaultPath, fixed by Initialize, in front of the name.
 * saveFile and loadFile take their path as given, and no save or load checks that the text is
 * JSON.
 */
#include "data/SaveLoadControl.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

constexpr const char* kPrefix = "SaveLoadControl: ";

std::string DataFolder() {
    return platform::Services::HasCurrent() ? platform::Services::Current().dataDir() : ".";
}

bool Framed(const std::string& text, char open, char close) {
    return !text.empty() && text.front() == open && text.back() == close;
}

}  // namespace

void SaveLoadControl::Initialize() {
    // If the data folder changes later, this must run again; until then saves go to the old folder
    // while IsFileExist already looks in the new one.
    defaultPath = DataFolder() + "/";
}

bool SaveLoadControl::IsFileExist(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(DataFolder() + "/" + fileName, ec);
}

void SaveLoadControl::DeleteFile(const std::string& fileName) {
    std::error_code ec;
    // A file that is not there sets no error, so deleting it twice logs nothing.
    std::filesystem::remove(DataFolder() + "/" + fileName, ec);
    if (ec)
        platform::Log::Debug(kPrefix + std::string("cannot delete ") + fileName + ": " +
                             ec.message());
}

bool SaveLoadControl::saveJsonDirectly(const std::string& data, const std::string& name) {
    return saveFile(data, defaultPath + name);
}

bool SaveLoadControl::saveFile(const std::string& contents, const std::string& path) {
    std::string error;
    if (platform::ReplaceFile(path, contents, error)) return true;
    platform::Log::Debug(kPrefix + error);
    return false;
}

std::string SaveLoadControl::loadFile(const std::string& path) {
    platform::FileText file = platform::ReadTextFile(path, kMaxFileBytes);
    if (!file.text) {
        platform::Log::Debug(kPrefix + std::string("cannot read ") + path + ": " + file.error);
        return "";
    }
    return std::move(*file.text);
}

std::string SaveLoadControl::LoadJsonFromDocumentDirectory(const std::string& fileName) {
    return loadFile(defaultPath + fileName);
}

bool SaveLoadControl::IsValidJson(const std::string& strInput) {
    // The outer characters must pair up before parsing starts, so a bare 12 is refused although it
    // is JSON, and so is "{}" followed by a line break.
    if (!Framed(strInput, '{', '}') && !Framed(strInput, '[', ']')) return false;
    try {
        const nlohmann::json parsed = nlohmann::json::parse(strInput);
        return !parsed.is_discarded();
    } catch (const nlohmann::json::parse_error& failure) {
        std::cout << failure.what() << std::endl;
        return false;
    }
}
