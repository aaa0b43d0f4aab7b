#pragma once
// One entry of the player's user data as the back end returns it; the cloud restore reads
// the text of its "UserState" entry.

#include <map>
#include <string>

struct UserDataRecord {
  std::string Value;
};

using UserDataRecords = std::map<std::string, UserDataRecord>;
