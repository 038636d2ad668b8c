#pragma once
// Which addresses a request may reach: https anywhere, plain http only on this machine.
#include <string>
#include <string_view>

// True when `url` is https, or http to 127.0.0.1, ::1 or localhost. Otherwise false with `why`
// set. Redirect targets are held to the same rule.
bool HttpAddressAllowed(std::string_view url, std::string& why);
