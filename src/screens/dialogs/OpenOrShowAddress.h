// Opening a web page or a mail for the player, and saying where to go when the device has no
// browser or mail app that opens it: the one-button message with what to type or write to.
#pragma once

#include <string>

/// Opens address (http, https or mailto). When the device cannot, shows the language text of
/// messageTag with shown on a line of its own (the page to visit, the address to write to) and
/// answers false.
bool OpenOrShowAddress(const std::string& address, const std::string& messageTag,
                       const std::string& shown);
