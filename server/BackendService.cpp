/*
 * Answers the backend's JSON calls and serves signed content downloads, turning each outcome into
 * a Reply. Call maps the path to an operation, parses the body, opens one store transaction and
 * hands a per-call Context to Dispatch, which checks the session ticket and runs the handler.
 * Handlers throw ApiError to refuse and roll back, or set Context::after to refuse while keeping
 * their writes. A platform login takes two calls: Authenticate issues a short-lived code, and
 * LoginWithPlatformAccount spends it for a ticket. Downloads skip tickets: GetContentDownloadUrl
 * signs an address with urlKey_, and Content checks that signature. SetBaseUrl has to run before
 * download addresses are handed out.
 */
#include "server/BackendService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "server/Hashing.h"

namespace server {

namespace bp = engine::backend;
using engine::Json;

namespace {

// A call's failure; thrown out of the transaction, which then rolls back.
struct ApiError {
  // Decides both the error name and the HTTP status, through ErrorReply.
  bp::Error error;
  std::string message;
  // A null Json means no details, and ErrorReply then leaves out errorDetails.
  Json details;
};

// Being noreturn, it lets callers write a check as one line and dereference the field right after
// it. The details become {"<field>": ["<why>"]}.
[[noreturn]] void FailField(const std::string& field, const std::string& why) {
  Json details = Json::object();
  details[field] = Json::array({why});
  throw ApiError{bp::Error::InvalidParams, "Invalid input parameters", std::move(details)};
}

// UTF-8 code points (the parser has already refused malformed UTF-8).
std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points. For
  // "é" (C3 A9), C3 & C0 is C0 and counts, A9 & C0 is 80 and does not: length 1.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// Tab and newline are refused too. Bytes from 0x80 up pass, so that multi-byte UTF-8 text is
// accepted.
bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// A required text field of min..max characters with no control characters.
std::string TextField(const Json& body, const std::string& field, std::size_t min, std::size_t max) {
  // Both bounds are inclusive and measured in characters, not bytes. A control character gets the
  // same message as a wrong length.
  const auto found = body.find(field);
  if (found == body.end() || !found->is_string()) FailField(field, "a text is required");
  const std::string& text = found->get_ref<const std::string&>();
  const std::size_t length = CountCharacters(text);
  if (length < min || length > max || HasControlCharacter(text))
    FailField(field, "must be " + std::to_string(min) + " to " + std::to_string(max) + " characters");
  return text;
}

// Absent and null both read as false; other types, such as 1 or "true", are refused rather than
// converted.
bool BoolField(const Json& body, const std::string& field) {
  const auto found = body.find(field);
  if (found == body.end() || found->is_null()) return false;
  if (!found->is_boolean()) FailField(field, "must be true or false");
  return found->get<bool>();
}

// Null or absent: everything; else a list of texts, each accepted by `valid`.
std::optional<std::vector<std::string>> KeyList(const Json& body, const std::string& field, std::size_t maxCount,
                                                bool (*valid)(std::string_view)) {
  // An absent list gives nullopt, while an empty list gives an empty vector; the store calls
  // receive the two as different requests, so keep them apart. A null `valid` accepts any text.
  const auto found = body.find(field);
  if (found == body.end() || found->is_null()) return std::nullopt;
  if (!found->is_array()) FailField(field, "must be a list of keys or null");
  // The count is checked before the entries are copied, so an over-long list is refused without
  // building a vector. Exactly maxCount keys are still accepted.
  if (found->size() > maxCount) FailField(field, "too many keys");
  std::vector<std::string> keys;
  for (const Json& key : *found) {
    if (!key.is_string() || (valid && !valid(key.get_ref<const std::string&>()))) FailField(field, "invalid key");
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

// A missing or non-text TitleId is a parameter error with details; a text that differs from the
// configured title gets InvalidTitleId.
void CheckTitle(const Json& body, const std::string& titleId) {
  const auto found = body.find("TitleId");
  if (found == body.end() || !found->is_string()) FailField("TitleId", "a text is required");
  if (found->get_ref<const std::string&>() != titleId)
    throw ApiError{bp::Error::InvalidTitleId, "Invalid title id", Json()};
}

// Escapes byte by byte and keeps '/' so the key's path segments survive. A byte E9 outside the
// kept set becomes "%E9": E9 >> 4 is 14, 'E', and E9 & 0F is 9. The loop variable must be
// unsigned, since a negative char would index outside kHex. The signature covers the unescaped
// key, so Content must be given the decoded one.
std::string PercentEscapePath(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    if (bp::IsUserDataKeyChar(char(c)) || c == '/' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// The recorded last use can lag the real one by just under this long, so a ticket may lapse that
// much sooner after its final call.
constexpr std::int64_t kTicketTouchMs = 60'000;
constexpr std::int64_t kSweepEveryMs = 60 * 60 * 1000;

}  // namespace

// State of one call, shared by Call, Dispatch and the handler. Call fills the body and ticket hash
// before Dispatch runs; Dispatch stores the handler's result in data, which Call wraps as the
// answer.
struct BackendService::Context {
  Json body;
  std::string ticket;
  std::string ticketHash;
  // Empty until a ticket, password or new session identifies the player. Call copies it into the
  // reply even after a refusal, so the log line can still name the player.
  std::string account;
  Json data;
  std::optional<ApiError> after;  // an error answered once the transaction has committed
};

// Formats Unix milliseconds as UTC: 1500 gives "1970-01-01T00:00:01.500Z".
std::string IsoTime(std::int64_t ms) {
  const std::time_t seconds = std::time_t(ms / 1000);
  std::tm tm{};
  // gmtime_r fills the local tm; gmtime would share one static buffer between handler threads.
  gmtime_r(&seconds, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms % 1000));
  return text;
}

BackendService::BackendService(Store& store, ServiceOptions options) : store_(store), options_(std::move(options)) {
  store_.Run(Store::Mode::Write, [&](StoreTransaction& tx) {
    // The signing key is fetched once, here. SignedUrl and Content must use the same key, or the
    // addresses handed out would be refused.
    urlKey_ = tx.Secret("content-url-key", [] { return RandomToken(32); });
  });
}

// BackendHttpServer::Bind calls this after binding, because with port 0 the real port is not known
// earlier.
void BackendService::SetBaseUrl(std::string baseUrl) {
  std::lock_guard lock(baseMutex_);
  baseUrl_ = std::move(baseUrl);
}

// The time source for ticket ages, code and address expiries and stored timestamps. An injected
// nowMs replaces the system clock for all of them, and must also return Unix milliseconds.
std::int64_t BackendService::Now() const {
  if (options_.nowMs) return options_.nowMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Reply BackendService::ErrorReply(bp::Error error, std::string_view message, const Json& details) {
  Json body = Json::object();
  body["error"] = bp::ErrorName(error);
  body["errorMessage"] = message;
  if (details.is_object() && !details.empty()) body["errorDetails"] = details;
  Reply reply;
  reply.status = bp::ErrorStatus(error);
  reply.body = engine::ToJsonText(body);
  return reply;
}

// Failures come back as error replies: refusals keep their own error, while store and other
// standard exceptions are logged in detail and answered with a general text.
Reply BackendService::Call(std::string_view path, std::string_view ticket, std::string_view body) {
  const std::optional<bp::Operation> op = bp::OperationForPath(path);
  if (!op) {
    Reply reply = ErrorReply(bp::Error::UnknownOperation, "No such operation");
    reply.op = "unknown";
    return reply;
  }
  const bool writes = *op == bp::Operation::LoginWithCustomID || *op == bp::Operation::LoginWithPlatformAccount ||
                      *op == bp::Operation::UpdateUserData || *op == bp::Operation::LinkCustomID;
  Context context;
  Reply reply;
  try {
    // An empty body counts as {}, so operations without required fields can be called with none.
    // Valid JSON that is not an object, such as a list, is refused.
    std::optional<Json> parsed = body.empty() ? std::optional<Json>(Json::object()) : engine::TryParseJson(body);
    if (!parsed || !parsed->is_object()) throw ApiError{bp::Error::InvalidParams, "The body is not a JSON object", Json()};
    if (!bp::IsLogin(*op)) {
      // Checked before the store is opened, so a call without a ticket costs no transaction.
      if (ticket.empty()) throw ApiError{bp::Error::NotAuthenticated, "A session ticket is required", Json()};
      context.ticket = std::string(ticket);
      // Must match the hashing in NewSession, since tickets are looked up by hash.
      context.ticketHash = Sha256Hex(ticket);
    }
    store_.Run(writes ? Store::Mode::Write : Store::Mode::Read, [&](StoreTransaction& tx) {
      // Set up inside the callback so that each run of it starts with a fresh body, no player and
      // no deferred error.
      context.body = *parsed;
      context.account.clear();
      context.after.reset();
      Dispatch(*op, context, tx);
    });
    // Thrown after Run has returned, so the handler's writes stay. Throwing inside the callback
    // would undo them.
    if (context.after) throw *context.after;
    Json answer = Json::object();
    answer["data"] = std::move(context.data);
    reply.body = engine::ToJsonText(answer);
  } catch (const ApiError& error) {
    reply = ErrorReply(error.error, error.message, error.details);
  } catch (const StoreUnavailable& error) {
    engine::Log::Error(std::string("backend store: ") + error.what());
    reply = ErrorReply(bp::Error::ServiceUnavailable, "The service is busy; try again");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("backend: ") + error.what());
    reply = ErrorReply(bp::Error::ServiceUnavailable, "The service failed; try again");
  }
  // Set after the try block because the catch branches replace the whole reply; setting them
  // earlier would lose them on errors.
  reply.op = bp::OperationName(*op);
  reply.account = context.account;
  return reply;
}

void BackendService::Dispatch(bp::Operation op, Context& c, StoreTransaction& tx) {
  const std::int64_t now = Now();
  if (!bp::IsLogin(op)) {
    const std::optional<ExpiringRecord> ticket = tx.FindTicket(c.ticketHash);
    // timeMs is the recorded last use, so the life slides forward with use. A ticket aged exactly
    // kTicketLifeSeconds still passes.
    if (!ticket || now - ticket->timeMs > bp::kTicketLifeSeconds * 1000)
      throw ApiError{bp::Error::NotAuthenticated, "The session ticket is not valid", Json()};
    c.account = ticket->owner;
    // Last use is kept to the minute, so most calls only read.
    if (now - ticket->timeMs >= kTicketTouchMs) tx.TouchTicket(c.ticketHash, now);
  }
  // With no default case, a compiler that checks enum switches can point out an operation without
  // a handler.
  switch (op) {
    case bp::Operation::Authenticate: c.data = Authenticate(c, tx); break;
    case bp::Operation::LoginWithCustomID: c.data = LoginWithCustomId(c, tx); break;
    case bp::Operation::LoginWithPlatformAccount: c.data = LoginWithPlatformAccount(c, tx); break;
    case bp::Operation::GetTitleData: c.data = GetTitleData(c, tx); break;
    case bp::Operation::GetCatalogItems: c.data = GetCatalogItems(c, tx); break;
    case bp::Operation::GetContentDownloadUrl: c.data = GetContentDownloadUrl(c, tx); break;
    case bp::Operation::GetUserData: c.data = GetUserData(c, tx); break;
    case bp::Operation::UpdateUserData: c.data = UpdateUserData(c, tx); break;
    case bp::Operation::LinkCustomID: c.data = LinkCustomId(c, tx); break;
  }
}

// Draws random identifiers until one is free, then creates the account in the caller's
// transaction. After eight taken draws it throws, which rolls the call back and is answered as
// ServiceUnavailable.
std::string BackendService::NewPlayer(StoreTransaction& tx, std::int64_t now) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string id = RandomHex(bp::kPlayFabIdDigits);
    if (!tx.FindAccount(id)) {
      tx.CreateAccount(id, now);
      return id;
    }
  }
  throw std::runtime_error("no free player identifier");
}

std::string BackendService::NewSession(Context& c, StoreTransaction& tx, const std::string& playFabId) {
  const std::int64_t now = Now();
  // Lapsed tickets and codes are swept now and then, by one login at a time.
  std::int64_t lastSweep = lastSweepMs_.load();
  // Logins that read the same lastSweep race on the exchange, and the one that wins sweeps. The
  // cutoffs differ because tickets store their last use, while auth codes store their expiry.
  if (now - lastSweep >= kSweepEveryMs && lastSweepMs_.compare_exchange_strong(lastSweep, now))
    tx.DropLapsed(now - bp::kTicketLifeSeconds * 1000, now);
  std::string ticket = RandomToken(bp::kTicketRandomBytes);
  // The store gets the hash and the player gets the ticket itself, so a ticket cannot be read back
  // from the store.
  tx.PutTicket(Sha256Hex(ticket), playFabId, now);
  c.account = playFabId;
  return ticket;
}

// Checks or creates a platform account and returns a code, not a session. An unknown name and a
// wrong password give the same error, so the answer does not tell which one it was.
Json BackendService::Authenticate(Context& c, StoreTransaction& tx) {
  const std::string name = TextField(c.body, "Account", bp::kAccountNameMin, bp::kAccountNameMax);
  const std::string password = TextField(c.body, "Password", bp::kPasswordMin, bp::kPasswordMax);
  const bool create = BoolField(c.body, "CreateAccount");
  const std::optional<PlatformAccountRecord> account = tx.FindPlatformAccount(name);
  if (account) {
    // Uses the salt and rounds stored with the account, so changing passwordRounds affects new
    // accounts and leaves existing passwords working.
    const std::string hash = Pbkdf2Sha256Hex(password, account->salt, account->rounds);
    if (!ConstantTimeEquals(hash, account->passwordHash))
      throw ApiError{bp::Error::InvalidCredentials, "Wrong account or password", Json()};
    c.account = account->playFabId;
  } else if (create) {
    PlatformAccountRecord record;
    record.name = name;
    record.salt = Sha256Hex(RandomToken(16)).substr(0, 32);
    record.rounds = options_.passwordRounds;
    record.passwordHash = Pbkdf2Sha256Hex(password, record.salt, record.rounds);
    // No player is attached yet; LoginWithPlatformAccount creates one when asked to.
    tx.CreatePlatformAccount(record);
  } else {
    throw ApiError{bp::Error::InvalidCredentials, "Wrong account or password", Json()};
  }
  const std::string code = RandomToken(bp::kTicketRandomBytes);
  // The time stored with a code is its expiry, unlike a ticket's, which is its last use.
  tx.PutAuthCode(Sha256Hex(code), name, Now() + bp::kAuthCodeLifeSeconds * 1000);
  return Json{{"ServerAuthCode", code}};
}

Json BackendService::LoginWithCustomId(Context& c, StoreTransaction& tx) {
  CheckTitle(c.body, options_.titleId);
  const std::string customId = TextField(c.body, "CustomId", bp::kCustomIdMin, bp::kCustomIdMax);
  const bool create = BoolField(c.body, "CreateAccount");
  // LinkCustomId hashes the same way, which is what lets an id linked there log in here.
  const std::string idHash = Sha256Hex(customId);
  bool created = false;
  std::optional<std::string> playFabId = tx.FindCustomId(idHash);
  if (!playFabId) {
    if (!create) throw ApiError{bp::Error::AccountNotFound, "No account has this custom id", Json()};
    playFabId = NewPlayer(tx, Now());
    tx.SetCustomId(idHash, *playFabId);
    created = true;
  }
  // Read after a possible NewPlayer, so that Created comes from the stored record for new and old
  // players alike.
  const std::optional<AccountRecord> account = tx.FindAccount(*playFabId);
  const std::string ticket = NewSession(c, tx, *playFabId);
  Json data = Json::object();
  data["PlayFabId"] = *playFabId;
  data["SessionTicket"] = ticket;
  data["NewlyCreated"] = created;
  data["AccountInfo"] = Json{{"PlayFabId", *playFabId}, {"Created", IsoTime(account ? account->createdMs : Now())}};
  return data;
}

// Trades a code from Authenticate for a session. Once the code is taken, refusals go through
// c.after and return normally, because a throw would roll back the removal and make the code
// usable again. If NewPlayer throws, the code does come back, and the client can retry with it.
Json BackendService::LoginWithPlatformAccount(Context& c, StoreTransaction& tx) {
  CheckTitle(c.body, options_.titleId);
  const auto found = c.body.find("ServerAuthCode");
  if (found == c.body.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    FailField("ServerAuthCode", "a text is required");
  const bool create = BoolField(c.body, "CreateAccount");
  const std::optional<ExpiringRecord> code = tx.TakeAuthCode(Sha256Hex(found->get_ref<const std::string&>()));
  // A code is still good in the very millisecond of its expiry.
  if (!code || Now() > code->timeMs) {
    // A lapsed code is spent as well (TakeAuthCode removed it); the removal is kept.
    c.after = ApiError{bp::Error::InvalidAuthCode, "The auth code is not valid", Json()};
    return Json::object();
  }
  std::optional<PlatformAccountRecord> account = tx.FindPlatformAccount(code->owner);
  if (!account) {
    c.after = ApiError{bp::Error::InvalidAuthCode, "The auth code is not valid", Json()};
    return Json::object();
  }
  bool created = false;
  // True for a platform account that has no player yet, and for one whose player record no longer
  // exists. Both get a new player if CreateAccount is set.
  if (account->playFabId.empty() || !tx.FindAccount(account->playFabId)) {
    if (!create) {
      c.after = ApiError{bp::Error::AccountNotFound, "No account is linked to this platform account", Json()};
      return Json::object();
    }
    account->playFabId = NewPlayer(tx, Now());
    tx.SetPlatformAccountPlayer(account->name, account->playFabId);
    created = true;
  }
  const std::string ticket = NewSession(c, tx, account->playFabId);
  Json data = Json::object();
  data["PlayFabId"] = account->playFabId;
  data["SessionTicket"] = ticket;
  data["NewlyCreated"] = created;
  return data;
}

Json BackendService::GetTitleData(Context& c, StoreTransaction& tx) {
  // size_t(-1) sets no practical limit on the count, and the null validator accepts any text as a
  // key.
  const auto keys = KeyList(c.body, "Keys", std::size_t(-1), nullptr);
  Json data = Json::object();
  for (auto& [key, value] : tx.GetTitleData(keys)) data[key] = value;
  return Json{{"Data", std::move(data)}};
}

Json BackendService::GetCatalogItems(Context&, StoreTransaction& tx) {
  Json items = Json::array();
  for (auto& [item, cents] : tx.GetCatalog()) items.push_back(Json{{"ItemId", item}, {"PriceCents", cents}});
  return Json{{"Catalog", std::move(items)}};
}

Json BackendService::GetContentDownloadUrl(Context& c, StoreTransaction& tx) {
  const auto key = c.body.find("Key");
  if (key == c.body.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
    FailField("Key", "a text is required");
  const auto method = c.body.find("HttpMethod");
  // An absent or null method is accepted. The method does not enter the signature, so one address
  // serves GET and HEAD.
  if (method != c.body.end() && !method->is_null() && *method != "GET" && *method != "HEAD")
    FailField("HttpMethod", "must be GET or HEAD");
  BoolField(c.body, "ThruCDN");  // served the same either way
  if (!tx.HasContent(key->get<std::string>()))
    throw ApiError{bp::Error::ContentNotFound, "No content at this key", Json()};
  // Expiry is in whole seconds, as Content compares it, while Now gives milliseconds.
  const std::int64_t expiry = Now() / 1000 + bp::kDownloadUrlLifeSeconds;
  return Json{{"URL", SignedUrl(key->get_ref<const std::string&>(), expiry)}};
}

std::string BackendService::SignedUrl(std::string_view key, std::int64_t expirySeconds) const {
  std::string base;
  {
    // The lock covers just the copy of baseUrl_, which SetBaseUrl may replace from another thread;
    // hashing runs outside it.
    std::lock_guard lock(baseMutex_);
    base = baseUrl_;
  }
  const std::string e = std::to_string(expirySeconds);
  // The signed text is the key, a newline and the expiry digits: "a/b" at 1700 signs "a/b\n1700".
  // Content rebuilds the same text, so both must change together.
  const std::string s = HmacSha256Hex(urlKey_, std::string(key) + "\n" + e);
  return base + std::string(bp::kContentPathPrefix) + PercentEscapePath(key) + "?e=" + e + "&s=" + s;
}

Reply BackendService::Content(std::string_view key, std::string_view expiry, std::string_view signature) {
  Reply reply;
  try {
    // Stays -1, which is refused below, unless the expiry is 1 to 18 plain digits. Eighteen digits
    // fit in 64 bits, so stoll cannot throw out of range.
    std::int64_t e = -1;
    if (!expiry.empty() && expiry.size() <= 18 && expiry.find_first_not_of("0123456789") == std::string_view::npos)
      e = std::stoll(std::string(expiry));
    // Hashes the expiry as received, not the parsed number, so "0170" does not match a signature
    // made for "170".
    const std::string expected = HmacSha256Hex(urlKey_, std::string(key) + "\n" + std::string(expiry));
    // A malformed expiry, a wrong signature and a lapsed address share one error. The expiry
    // second itself is still accepted.
    if (e < 0 || !ConstantTimeEquals(expected, signature) || Now() / 1000 > e)
      throw ApiError{bp::Error::NotAuthorized, "The download address is not valid", Json()};
    std::optional<std::string> bytes;
    store_.Run(Store::Mode::Read, [&](StoreTransaction& tx) { bytes = tx.GetContent(std::string(key)); });
    if (!bytes) throw ApiError{bp::Error::ContentNotFound, "No content at this key", Json()};
    reply.body = std::move(*bytes);
    reply.contentType = "application/octet-stream";
  } catch (const ApiError& error) {
    reply = ErrorReply(error.error, error.message, error.details);
  } catch (const StoreUnavailable& error) {
    engine::Log::Error(std::string("backend store: ") + error.what());
    reply = ErrorReply(bp::Error::ServiceUnavailable, "The service is busy; try again");
  }
  // Set last so that refusals carry it too. The account stays empty, as a signed address names no
  // player.
  reply.op = "Content";
  return reply;
}

Json BackendService::GetUserData(Context& c, StoreTransaction& tx) {
  const auto id = c.body.find("PlayFabId");
  if (id != c.body.end() && !id->is_null()) {
    if (!id->is_string()) FailField("PlayFabId", "must be a text");
    // Naming one's own identifier is allowed and equals leaving it out; the data read below
    // belongs to the ticket's player in either case.
    if (id->get_ref<const std::string&>() != c.account)
      throw ApiError{bp::Error::NotAuthorized, "Only the signed-in player's data can be read", Json()};
  }
  const auto keys = KeyList(c.body, "Keys", bp::kMaxUserDataKeys, &bp::IsValidUserDataKey);
  const std::optional<AccountRecord> account = tx.FindAccount(c.account);
  Json data = Json::object();
  for (auto& [key, record] : tx.GetUserData(c.account, keys))
    data[key] = Json{{"Value", record.value}, {"LastUpdated", IsoTime(record.lastUpdatedMs)}};
  return Json{{"Data", std::move(data)}, {"DataVersion", account ? account->dataVersion : 0}};
}

// Sets the keys given as texts and removes those given as null. All entries are checked before the
// first write.
Json BackendService::UpdateUserData(Context& c, StoreTransaction& tx) {
  const auto data = c.body.find("Data");
  if (data == c.body.end() || !data->is_object()) FailField("Data", "a map of keys to texts or null is required");
  // Nulls count here as well: with a limit of 32, swapping 32 old keys for 32 new ones is 64
  // entries and needs more than one call.
  if (data->size() > bp::kMaxUserDataKeys) FailField("Data", "too many keys");
  std::vector<std::string> keys;
  for (auto& [key, value] : data->items()) {
    if (!bp::IsValidUserDataKey(key)) FailField("Data", "invalid key");
    if (!value.is_null() && !value.is_string()) FailField("Data", "values must be texts or null");
    // Measured in bytes, unlike TextField, so non-ASCII text reaches the limit with fewer
    // characters.
    if (value.is_string() && value.get_ref<const std::string&>().size() > bp::kMaxUserDataValueBytes)
      FailField("Data", "a value is too long");
    keys.push_back(key);
  }
  const std::optional<AccountRecord> account = tx.FindAccount(c.account);
  if (!account) throw ApiError{bp::Error::NotAuthenticated, "The account is gone", Json()};
  // An empty map changes nothing and leaves the version as it was.
  if (keys.empty()) return Json{{"DataVersion", account->dataVersion}};
  // Works out the count the account would have afterwards. With 31 keys, adding two and removing
  // one gives 32, which a limit of 32 accepts; adding two alone gives 33 and is refused.
  // Overwriting a key or removing an absent one leaves the count alone.
  std::int64_t count = tx.CountUserData(c.account);
  for (auto& [key, value] : data->items()) {
    const bool had = tx.HasUserData(c.account, key);
    if (value.is_null() && had) --count;
    if (!value.is_null() && !had) ++count;
  }
  if (count > std::int64_t(bp::kMaxUserDataKeys)) FailField("Data", "an account holds at most 32 keys");
  // One time for the whole call, so keys set together share the same LastUpdated.
  const std::int64_t now = Now();
  for (auto& [key, value] : data->items()) {
    if (value.is_null()) tx.RemoveUserData(c.account, key);
    else tx.SetUserData(c.account, key, value.get_ref<const std::string&>(), now);
  }
  // Rises by one per call, not per key: setting three keys at version 7 gives 8.
  tx.SetDataVersion(c.account, account->dataVersion + 1);
  return Json{{"DataVersion", account->dataVersion + 1}};
}

// Points a custom id at the signed-in player, so LoginWithCustomId with that id then opens this
// account. An id held by another account is refused unless ForceLink is true, in which case it
// moves here.
Json BackendService::LinkCustomId(Context& c, StoreTransaction& tx) {
  const std::string customId = TextField(c.body, "CustomId", bp::kCustomIdMin, bp::kCustomIdMax);
  const bool force = BoolField(c.body, "ForceLink");
  const std::string idHash = Sha256Hex(customId);
  const std::optional<std::string> holder = tx.FindCustomId(idHash);
  if (holder && *holder != c.account && !force)
    throw ApiError{bp::Error::LinkedAccountAlreadyClaimed, "Another account holds this custom id", Json()};
  // Linking an id the player already holds succeeds without a write, so the call can be repeated.
  if (!holder || *holder != c.account) tx.SetCustomId(idHash, c.account);
  return Json::object();
}

}  // namespace server
