#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <json/value.h>

#include "app/user_session.h"
#include "publish/publication.h"

namespace ygz {

inline constexpr const char* kChooseAddressText = "请选择地址!";
inline constexpr const char* kChoosePhoneText = "请选择电话!";
inline constexpr const char* kPhoneTooShortText = "您输入的电话号码位数应大于6位!";
inline constexpr const char* kEmptyTextText = "发布内容不能为空！";
inline constexpr const char* kBlankTextText = "发布内容不能全为空格！";

// "您发布信息过长，不能超过200字！" for 400 bytes (a Chinese character counts two).
std::string TooLongText(std::size_t maxBytes);

// The refusal the form shows before anything is written or sent (address,
// phone, typed text, typed-phone length), or the empty text when it may go.
std::string CheckPublication(const Publication& publication);

// The "endCity" of the request: the picker's codes, else the codes of the
// destination names looked up in the region directory ("全国": empty).
// Nothing when a name has no code or a code is no region code (never 0).
std::optional<std::string> DestinationCodesFor(const std::string& mainDbPath, const Publication& publication);

// The reqType "4" request; "copyOfID" empty until the reply names the listing.
Json::Value PublishRequest(const Publication& publication, const UserSessionData& session,
                           const std::string& endCity);

}  // namespace ygz
