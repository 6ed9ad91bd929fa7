#pragma once
// The edition is not a build switch but the bundle name ("CFBundleName") of
// the information list, read at the moment of each question.
#include <initializer_list>
#include <string>

namespace quv {

namespace edition {
constexpr const char* kTarsel = "QuvTarsel";
constexpr const char* kKesmar = "QuvKesmar";
constexpr const char* kPennarollForKm = "PennarollForKm";
constexpr const char* kOrvin = "QuvOrvin";
constexpr const char* kLunvar = "QuvLunvar";
constexpr const char* kPomra = "QuvPomra";
constexpr const char* kSorvik = "QuvSorvik";
constexpr const char* kWendaro = "QuvWendaro";
constexpr const char* kWendaroProvince = "QuvWendaroProvince";

// The running edition: the bundle name of the information list.
std::string current();
bool is(const char* name);
// Whether the running edition is one of these.
bool isOneOf(std::initializer_list<const char*> names);
}  // namespace edition

}  // namespace quv
