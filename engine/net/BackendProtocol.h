#pragma once
// The names and limits of the game's back-end protocol, shared by the client (engine/net)
// and the local server (server/). Every call is `POST {base}{OperationPath(op)}` with a JSON
// object as its body; all but the three logins carry the session ticket in the
// kAuthorizationHeader header. Success is 200 with `{"data":{...}}`; a failure is a 4xx or
// 5xx status with `{"error":NAME,"errorMessage":TEXT,"errorDetails":{FIELD:[TEXT]}}`
// (errorDetails only when a field is to blame).
//
// Download addresses handed out by GetContentDownloadUrl look like
// `{base}/Content/{key}?e={expiry, Unix seconds}&s={HMAC-SHA256, hex}`; they serve GET and
// HEAD and last kDownloadUrlLifeSeconds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::backend {

// The game's title identifier, sent with every login.
inline constexpr std::string_view kTitleId = "MRWBY";

inline constexpr std::string_view kAuthorizationHeader = "X-Authorization";
inline constexpr std::string_view kClientPathPrefix = "/Client/";
inline constexpr std::string_view kContentPathPrefix = "/Content/";

// --- Operations ------------------------------------------------------------------------------

enum class Operation {
  Authenticate,              // Platform/Authenticate: platform account and password -> auth code
  LoginWithCustomID,         // device identifier -> session
  LoginWithPlatformAccount,  // one-use auth code -> session
  GetTitleData,
  GetCatalogItems,
  GetContentDownloadUrl,
  GetUserData,
  UpdateUserData,
  LinkCustomID,
};

inline constexpr std::array<Operation, 9> kOperations = {
    Operation::Authenticate,     Operation::LoginWithCustomID,     Operation::LoginWithPlatformAccount,
    Operation::GetTitleData,     Operation::GetCatalogItems,       Operation::GetContentDownloadUrl,
    Operation::GetUserData,      Operation::UpdateUserData,        Operation::LinkCustomID,
};

// The operation's name as it appears in its path and in log lines.
constexpr std::string_view OperationName(Operation op) {
  switch (op) {
    case Operation::Authenticate: return "Authenticate";
    case Operation::LoginWithCustomID: return "LoginWithCustomID";
    case Operation::LoginWithPlatformAccount: return "LoginWithPlatformAccount";
    case Operation::GetTitleData: return "GetTitleData";
    case Operation::GetCatalogItems: return "GetCatalogItems";
    case Operation::GetContentDownloadUrl: return "GetContentDownloadUrl";
    case Operation::GetUserData: return "GetUserData";
    case Operation::UpdateUserData: return "UpdateUserData";
    case Operation::LinkCustomID: return "LinkCustomID";
  }
  return "";
}

// The path below the base address: "/Platform/Authenticate" or "/Client/{name}".
constexpr std::string_view OperationPath(Operation op) {
  switch (op) {
    case Operation::Authenticate: return "/Platform/Authenticate";
    case Operation::LoginWithCustomID: return "/Client/LoginWithCustomID";
    case Operation::LoginWithPlatformAccount: return "/Client/LoginWithPlatformAccount";
    case Operation::GetTitleData: return "/Client/GetTitleData";
    case Operation::GetCatalogItems: return "/Client/GetCatalogItems";
    case Operation::GetContentDownloadUrl: return "/Client/GetContentDownloadUrl";
    case Operation::GetUserData: return "/Client/GetUserData";
    case Operation::UpdateUserData: return "/Client/UpdateUserData";
    case Operation::LinkCustomID: return "/Client/LinkCustomID";
  }
  return "";
}

// The operation served at `path` (exact match), if any.
constexpr std::optional<Operation> OperationForPath(std::string_view path) {
  for (Operation op : kOperations) {
    if (OperationPath(op) == path) return op;
  }
  return std::nullopt;
}

// The three calls that need no session ticket.
constexpr bool IsLogin(Operation op) {
  return op == Operation::Authenticate || op == Operation::LoginWithCustomID ||
         op == Operation::LoginWithPlatformAccount;
}

// --- Errors ----------------------------------------------------------------------------------

enum class Error {
  InvalidParams,
  NotAuthenticated,
  UnknownOperation,
  RequestTooLarge,
  ServiceUnavailable,
  InvalidCredentials,
  InvalidTitleId,
  AccountNotFound,
  InvalidAuthCode,
  ContentNotFound,
  NotAuthorized,
  LinkedAccountAlreadyClaimed,
  // Made by the client only: no answer in time, or no connection at all.
  Timeout,
  ConnectionError,
};

inline constexpr std::array<Error, 14> kErrors = {
    Error::InvalidParams,      Error::NotAuthenticated, Error::UnknownOperation,
    Error::RequestTooLarge,    Error::ServiceUnavailable, Error::InvalidCredentials,
    Error::InvalidTitleId,     Error::AccountNotFound,  Error::InvalidAuthCode,
    Error::ContentNotFound,    Error::NotAuthorized,    Error::LinkedAccountAlreadyClaimed,
    Error::Timeout,            Error::ConnectionError,
};

constexpr std::string_view ErrorName(Error error) {
  switch (error) {
    case Error::InvalidParams: return "InvalidParams";
    case Error::NotAuthenticated: return "NotAuthenticated";
    case Error::UnknownOperation: return "UnknownOperation";
    case Error::RequestTooLarge: return "RequestTooLarge";
    case Error::ServiceUnavailable: return "ServiceUnavailable";
    case Error::InvalidCredentials: return "InvalidCredentials";
    case Error::InvalidTitleId: return "InvalidTitleId";
    case Error::AccountNotFound: return "AccountNotFound";
    case Error::InvalidAuthCode: return "InvalidAuthCode";
    case Error::ContentNotFound: return "ContentNotFound";
    case Error::NotAuthorized: return "NotAuthorized";
    case Error::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
    case Error::Timeout: return "Timeout";
    case Error::ConnectionError: return "ConnectionError";
  }
  return "";
}

// The HTTP status the server answers the error with; 0 for the client's own two.
constexpr int ErrorStatus(Error error) {
  switch (error) {
    case Error::InvalidParams: return 400;
    case Error::NotAuthenticated: return 401;
    case Error::UnknownOperation: return 404;
    case Error::RequestTooLarge: return 413;
    case Error::ServiceUnavailable: return 503;
    case Error::InvalidCredentials: return 401;
    case Error::InvalidTitleId: return 400;
    case Error::AccountNotFound: return 404;
    case Error::InvalidAuthCode: return 401;
    case Error::ContentNotFound: return 404;
    case Error::NotAuthorized: return 403;
    case Error::LinkedAccountAlreadyClaimed: return 409;
    case Error::Timeout: return 0;
    case Error::ConnectionError: return 0;
  }
  return 0;
}

constexpr std::optional<Error> ErrorForName(std::string_view name) {
  for (Error error : kErrors) {
    if (ErrorName(error) == name) return error;
  }
  return std::nullopt;
}

// --- Limits ----------------------------------------------------------------------------------

// Request bodies are at most this long (the server answers RequestTooLarge past it).
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Answers can be longer (all of an account's user data: 32 values of 256 KiB, escaped);
// a client accepts answers up to this long.
inline constexpr std::size_t kMaxAnswerBytes = 16 * 1024 * 1024;

// Lengths in characters (UTF-8 code points), both ends included.
inline constexpr std::size_t kAccountNameMin = 1, kAccountNameMax = 64;
inline constexpr std::size_t kPasswordMin = 8, kPasswordMax = 256;
inline constexpr std::size_t kCustomIdMin = 1, kCustomIdMax = 100;

// User data: keys of kUserDataKeyMin..kUserDataKeyMax characters of [A-Za-z0-9_.-], at most
// kMaxUserDataKeys an account, values of at most kMaxUserDataValueBytes; an update merges
// key by key and a null value removes its key.
inline constexpr std::size_t kUserDataKeyMin = 1, kUserDataKeyMax = 64;
inline constexpr std::size_t kMaxUserDataKeys = 32;
inline constexpr std::size_t kMaxUserDataValueBytes = 256 * 1024;

constexpr bool IsUserDataKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

constexpr bool IsValidUserDataKey(std::string_view key) {
  if (key.size() < kUserDataKeyMin || key.size() > kUserDataKeyMax) return false;
  for (char c : key) {
    if (!IsUserDataKeyChar(c)) return false;
  }
  return true;
}

// Player identifiers: this many random hexadecimal digits (upper case).
inline constexpr std::size_t kPlayFabIdDigits = 16;
// Session tickets and auth codes: this many random bytes, sent as Base64url without padding.
inline constexpr std::size_t kTicketRandomBytes = 32;

// A session ticket lapses this long after its last use; an auth code this long after it was
// made (and at its first use); a download address this long after it was handed out.
inline constexpr std::int64_t kTicketLifeSeconds = 24 * 60 * 60;
inline constexpr std::int64_t kAuthCodeLifeSeconds = 5 * 60;
inline constexpr std::int64_t kDownloadUrlLifeSeconds = 15 * 60;

// --- Time-outs -------------------------------------------------------------------------------

// Every client call ends (answer, error or Timeout) within this time.
inline constexpr int kRequestTimeoutMs = 10'000;
// The server's socket read and write time-outs.
inline constexpr int kServerReadTimeoutSeconds = 10;
inline constexpr int kServerWriteTimeoutSeconds = 10;
// How long the server waits for its store's lock before answering ServiceUnavailable.
inline constexpr int kStoreBusyTimeoutMs = 5'000;

// Downloads of content files: failed after this long without a byte, this long in all, or
// past this size.
inline constexpr int kDownloadIdleTimeoutMs = 10'000;
inline constexpr int kDownloadTotalTimeoutMs = 20'000;
inline constexpr std::size_t kMaxDownloadBytes = 16 * 1024 * 1024;

}  // namespace engine::backend
