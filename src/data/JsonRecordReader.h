// Reads the members of a JSON object into a plain record the way the game server's records
// are mapped: a member is found under its exact name, or else under the first name that
// matches ignoring case; members the record does not know are ignored; an absent member
// leaves the record's value alone; a member of the wrong type is an error. The first error is
// kept and later reads do nothing, so a record is read in one pass and checked once.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedDictionary.h"
#include "platform/log.h"

class JsonRecordReader {
  public:
    using Json = nlohmann::ordered_json;

    /// A reader over value, which must be a JSON object (otherwise the reader starts failed).
    explicit JsonRecordReader(const Json& value);

    /// The member named name: exact match first, then a match ignoring ASCII case; null if absent.
    static const Json* FindMember(const Json& object, std::string_view name);
    /// Parses text as JSON; on failure (malformed, or nested deeper than platform::kMaxJsonDepth)
    /// error gets a one-line reason.
    static std::optional<Json> Parse(std::string_view text, std::string& error);
    /// Parses text and reads a record from it with read (Json -> optional record); a text that
    /// is not JSON is logged as one line after prefix and gives none.
    template <class Read>
    static auto ParseRecord(std::string_view text, const char* prefix, Read read)
        -> decltype(read(Json{})) {
        std::string error;
        auto value = Parse(text, error);
        if (!value) {
            platform::Log::Debug(prefix + error);
            return std::nullopt;
        }
        return read(*value);
    }
    /// A float as a JSON number that dumps in its shortest form, whole values with ".0" (666.0).
    static Json FloatValue(float value);

    /// An int member (a whole number in the 32-bit range).
    void ReadInt(std::string_view name, int& out);
    /// A bool member.
    void ReadBool(std::string_view name, bool& out);
    /// An array of ints; JSON null makes it absent.
    void ReadIntList(std::string_view name, std::optional<std::vector<int>>& out);
    /// An object of ints; JSON null makes it absent.
    void ReadIntMap(std::string_view name, std::optional<OrderedDictionary<int>>& out);
    /// An object of floats; JSON null makes it absent.
    void ReadFloatMap(std::string_view name, std::optional<OrderedDictionary<float>>& out);

    /// True while no read has failed.
    bool ok() const { return error_.empty(); }
    /// The first failure ("\"coins\" is not an integer"), empty while ok.
    const std::string& error() const { return error_; }

  private:
    const Json* Member(std::string_view name);
    void Fail(std::string_view name, std::string_view what);
    static std::optional<int> AsInt(const Json& value);
    static std::optional<float> AsFloat(const Json& value);

    const Json& object_;
    std::string error_;
};
