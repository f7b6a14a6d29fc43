/*
 * Sends one request to the service and judges its reply, keeping the shared OnlineState and the
 * reconnect timer in step. SendRequest encodes the request with the session's user id and the DES
 * cipher, posts it, decrypts and converts the login reply, and parses the JSON. It then applies
 * the judgement for the reqType. An accepted reply marks the link online and resets its counter. A
 * refusal counts up until Refused sends a sign-out through SendRequest and marks the link offline.
 * A transport failure marks the link unreachable and arms the timer; a return of 0 kills an armed
 * timer.
 */
#include "net/request_client.h"

#include "base/client_log.h"
#include "base/clock.h"
#include "net/json_text.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_envelope.h"
#include "platform/code_page_conversion.h"

namespace ygz {
namespace {

// Strips spaces, tabs, CR and LF from both ends, so whitespace around the hex text never reaches
// DecryptHex.
std::string_view TrimAsciiSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ServiceEndpoint(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + std::string(kServicePath);
}

// The key, log and clock are read from options_ after it is moved in. The log and clock fall back
// to the process-wide instances, and a key that is not eight bytes leaves cipher_ empty, so every
// SendRequest returns -1 without sending.
RequestClient::RequestClient(std::unique_ptr<HttpTransport> transport, OnlineState& online,
                             RequestClientOptions options)
    : transport_(std::move(transport)),
      online_(online),
      options_(std::move(options)),
      cipher_(DesCipher::FromKey(options_.key)),
      log_(options_.log ? *options_.log : ClientLog::Instance()),
      clock_(options_.clock ? *options_.clock : SystemClock::Instance()) {}

int RequestClient::SendRequest(const Json::Value& request, Json::Value& reply) {
  reply = Json::Value();
  // neverSent_ starts as true, so a return before Post reports that nothing was sent.
  neverSent_ = true;
  if (!cipher_) return -1;
  const SessionCredentials session = options_.session ? options_.session->Credentials() : SessionCredentials{};
  const EncodedRequest encoded = EncodeRequest(request, session.userId, *cipher_);
  if (encoded.status != EncodeStatus::kOk) return -1;

  std::string replyText;
  const int result = transport_->Post(options_.serviceUrl, encoded.body, replyText);
  neverSent_ = result == kHttpNotSent;
  // An empty body with HTTP OK fails the exchange, but unlike a transport error it neither marks
  // the link unreachable nor arms the timer.
  if (result != kHttpOk || replyText.empty()) {
    log_.Write("net excep\n");
    if (result != kHttpOk) {
      log_.Write("net excep r\n");
      online_.MarkUnreachable(clock_.NowMs());
      ArmReconnect("settimer\n");
    }
    return -1;
  }

  if (ReplyIsEncrypted(encoded.reqType)) {
    // The length bound is checked before decrypting, so an oversized reply costs no decoding.
    if (replyText.size() > kMaxEncryptedReplyChars) return -1;
    const std::optional<std::string> plain = DecryptHex(TrimAsciiSpace(replyText), *cipher_);
    if (!plain) return -1;
    replyText = GbkToUtf8(*plain);  // the login reply is the one text in GBK
  }

  Json::Value parsed;
  // A top level that is not an object, such as an array, fails like malformed text and leaves
  // reply null, as it was reset on entry.
  if (!ParseJson(replyText, parsed) || !parsed.isObject()) return -1;
  reply = std::move(parsed);

  const ReplyReader judged(reply);
  switch (JudgementFor(encoded.reqType)) {
    case ReplyJudgement::kNone:
      break;
    case ReplyJudgement::kOnline:
      online_.MarkReply(clock_.NowMs());
      break;
    case ReplyJudgement::kStateText:
      // This judgement compares text, so the number 1 reads as "" through String and is accepted.
      if (judged.String(member::kResponseState) == "1") {
        // Every refusal of this kind returns -1, even below the sign-out threshold, unlike the
        // general case.
        Refused(OnlineState::Counter::kState, "settimer1\n");
        return -1;
      }
      online_.ResetFailures(OnlineState::Counter::kState);
      online_.MarkReply(clock_.NowMs());
      break;
    case ReplyJudgement::kGeneral:
      if (judged.Int(member::kResponseState) == 1) {
        // Below the threshold, a general refusal falls through and returns 0 with the refusal left
        // in reply. Only the refusal that triggers the sign-out returns -1.
        if (Refused(OnlineState::Counter::kGeneral, "settimer2\n")) return -1;
      } else {
        online_.ResetFailures(OnlineState::Counter::kGeneral);
        online_.MarkReply(clock_.NowMs());
      }
      break;
  }

  log_.Write("returning 0\n");
  // TryDisarmReconnect lets only one of several clients that succeed together call Kill.
  if (options_.reconnectTimer && online_.TryDisarmReconnect()) {
    log_.Write("killtimer\n");
    options_.reconnectTimer->Kill();
  }
  return 0;
}

bool RequestClient::Refused(OnlineState::Counter counter, std::string_view timerTag) {
  // AddFailure returns the new count, so the refusal that brings it to kSignOutAfterRefusals signs
  // out. Nothing here resets the counter, so each further refusal signs out again.
  if (online_.AddFailure(counter) < kSignOutAfterRefusals) return false;
  // The sign-out is judged kNone, so the nested SendRequest never comes back into Refused.
  const SessionCredentials session = options_.session ? options_.session->Credentials() : SessionCredentials{};
  // The sign-out's own outcome does not matter; this exchange has ended, so
  // the transport is free for it.
  Json::Value ignored;
  (void)SendRequest(SignOutRequest(session.userName, session.userPwd), ignored);
  // Marking offline and arming come after the nested sign-out. Its success would otherwise kill a
  // timer armed just before it.
  online_.MarkOffline(clock_.NowMs());
  ArmReconnect(timerTag);
  return true;
}

void RequestClient::ArmReconnect(std::string_view tag) {
  // The timer check comes first, so without a timer the flag stays clear. TryArmReconnect then
  // lets only the first failing client log and arm.
  if (!options_.reconnectTimer || !online_.TryArmReconnect()) return;
  log_.WriteTimed(clock_.NowMs(), tag);
  options_.reconnectTimer->Arm(ReconnectTimer::kFirstPeriodMs);
}

}  // namespace ygz
