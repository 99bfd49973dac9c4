#pragma once
// The places a squad may say it is from: the location list of the squad form, in English, each
// shown through its term "CountriesTexts/" + name.

#include <array>
#include <string_view>

namespace ombrel::social {

extern const std::array<std::string_view, 197> kCountries;

}  // namespace ombrel::social
