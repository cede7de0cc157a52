// Reads an application/x-www-form-urlencoded body ("a=1&b=x+y%21") into its fields.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The fields of a form body by name (the first of repeated names wins); none when the body
/// is not a well-formed form (a broken %-escape, a part without '=').
std::optional<std::map<std::string, std::string>> ParseFormFields(std::string_view body);

}  // namespace server
